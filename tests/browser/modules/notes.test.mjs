// The notes under the panes, and how a refused word is echoed in them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { echoedWord } from '../../../web/src/echo.js';
import { NOTE_FILTERS, createNotesByLine, noteLines, refusalCause, refusedWords } from '../../../web/src/notes.js';

test('a refused word shows its invisible characters as marks, then their code points once', () => {
  const cases = [
    ['Roma', 'Roma'],
    ['Κροῖσος ', 'Κροῖσος␣ (U+0020)'],
    ['Marcus  Tullius', 'Marcus␣␣Tullius (U+0020)'],
    ['Ro\tma\u00a0', 'Ro⇥ma⍽ (U+0009, U+00A0)'],
    ['Ro\u200bma', 'Ro⍽ma (U+200B)'],
    ['x\u2028y', 'x⍽y (U+2028)'],
    ['', ''],
  ];
  for (const [word, echoed] of cases) assert.equal(echoedWord(word), echoed, JSON.stringify(word));
});

const record = (Word, Translated, Err = '', Comment = []) => ({ Word, Translated, Err, Comment, Debug: [] });

test('each line\'s error, then its notes, then where the given form differs, in line order', () => {
  const records = [
    record('Marcus Tullius', '', '含有不可转写的字符。'),
    record('Caesar', '凯撒尔', '', ['若为名人或名地，可使用旧译名“凯撒”。']),
    record('Roma', '若玛'),
    record('Rom', '若姆', '', ['甲', '乙']),
  ];
  const chosen = ['马尔库斯', '凯撒', '若玛', ''];
  const checks = ['refused', 'old-name', 'same', ''];
  assert.deepEqual(noteLines(records, chosen, checks).map(({ line, word, text, error, differs }) => [line, word, text, error, differs ?? false]), [
    [0, 'Marcus␣Tullius (U+0020)', '含有不可转写的字符。', true, false],
    [0, 'Marcus␣Tullius (U+0020)', '所给译名“马尔库斯”无从核对：本方案不转写此行。', false, true],
    [1, 'Caesar', '若为名人或名地，可使用旧译名“凯撒”。', false, false],
    [1, 'Caesar', '所给译名“凯撒”与本方案“凯撒尔”不同；“凯撒”是通行旧译名。', false, true],
    [3, 'Rom', '甲', false, false],
    [3, 'Rom', '乙', false, false],
  ]);
  // Without an opened index, no difference is noted; a refused note keeps the word as typed.
  const plain = noteLines(records);
  assert.equal(plain.length, 4);
  assert.equal(plain[0].refused, 'Marcus Tullius');
});

test('each filter shows its kind of note: errors, differences from the given forms, old names', () => {
  const records = [
    record('Marcus Tullius', '', '含有不可转写的字符。'),
    record('Caesar', '凯撒尔', '', ['若为名人或名地，可使用旧译名“凯撒”。']),
    record('Rom', '若姆', '', ['甲']),
  ];
  const notes = noteLines(records, ['马尔库斯', '凯撒', '若姆'], ['refused', 'old-name', 'same']);
  const shown = (filter) => notes.filter(NOTE_FILTERS[filter]).map((note) => [note.line, note.text]);
  assert.equal(shown('all').length, 5);
  // A form that follows the note's advice is noted, and is no difference.
  const advised = noteLines([record('Κρέων', '克热昂', '', ['请手动将男性人名最后的“昂”改为“翁”。'])], ['克热翁'], ['advised']);
  assert.deepEqual(advised.map((note) => [note.text, note.differs]), [
    ['请手动将男性人名最后的“昂”改为“翁”。', undefined],
    ['所给译名“克热翁”按提示把末尾的“昂”改为“翁”，与本方案一致。', false],
  ]);
  assert.deepEqual(shown('errors'), [[0, '含有不可转写的字符。']]);
  assert.deepEqual(shown('differences'), [
    [0, '所给译名“马尔库斯”无从核对：本方案不转写此行。'],
    [1, '所给译名“凯撒”与本方案“凯撒尔”不同；“凯撒”是通行旧译名。'],
  ]);
  assert.deepEqual(shown('oldNames'), [[1, '若为名人或名地，可使用旧译名“凯撒”。']]);
});

test('a pass keeps the notes of every line it did not touch, and remakes the rest', () => {
  const notesByLine = createNotesByLine();
  const caesar = record('Caesar', '凯撒尔', '', ['甲']);
  const rom = record('Rom', '若姆', '', ['乙']);
  const roma = record('Roma', '若玛');
  const first = notesByLine([caesar, roma, rom]);
  assert.deepEqual(first.map((notes) => notes.map((note) => [note.line, note.text])), [[[0, '甲']], [[2, '乙']]]);
  // Line 1 edited: lines 0 and 2 keep their arrays.
  const second = notesByLine([caesar, record('Romx', '', '错'), rom]);
  assert.equal(second[0], first[0]);
  assert.equal(second[2], first[1]);
  // A line inserted above moves Rom: its notes are remade with its new line.
  const third = notesByLine([record('X', 'X'), caesar, record('Romx', '', '错'), rom]);
  assert.notEqual(third[2], first[1]);
  assert.equal(third[2][0].line, 3);
  // A form given for a line remakes its notes too.
  const fourth = notesByLine([caesar, roma, rom], ['凯撒', '', ''], ['differs', '', '']);
  assert.deepEqual(fourth[0].map((note) => note.text), ['甲', '所给译名“凯撒”与本方案“凯撒尔”不同。']);
});

test('every distinct refused word, in line order', () => {
  assert.deepEqual(refusedWords([record('a b', '', '错'), record('Roma', '若玛'), record('c d', '', '错'), record('a b', '', '错')]),
    ['a b', 'c d']);
});

test('a refusal\'s cause names the character as the notes show it, its code point and its set', () => {
  assert.equal(refusalCause({ Character: ' ', CodePoint: 'U+0020', Set: 'spellingChars' }),
    '拒绝的字符：“␣”（U+0020），属于不用于拉丁语、古希腊语拼写的字符（如空格、w、ß、ç）。');
  assert.equal(refusalCause({ Character: 'ж', CodePoint: 'U+0436', Set: 'someNewSet' }),
    '拒绝的字符：“ж”（U+0436），属于someNewSet。');
});
