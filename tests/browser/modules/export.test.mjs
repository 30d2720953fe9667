// The export's CSV text, from the records of a pass.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { csvField, exportName, exportText } from '../../../web/src/export.js';

const record = (Word, Translated, Err = '', Comment = []) => ({ Word, Translated, Err, Comment, Debug: [] });

test('every field quoted, quotes doubled, a would-be formula made plain text', () => {
  const cases = [
    ['Roma', '"Roma"'],
    ['say "ave"', '"say ""ave"""'],
    ['=HYPERLINK("x")', '"\'=HYPERLINK(""x"")"'],
    ['+1', '"\'+1"'], ['-1', '"\'-1"'], ['@x', '"\'@x"'], ['\tx', '"\'\tx"'], ['\rx', '"\'\rx"'],
    ['a=b', '"a=b"'],
    ['', '""'],
  ];
  for (const [text, field] of cases) assert.equal(csvField(text), field, JSON.stringify(text));
});

test('a byte-order mark, the header, one row per line with its notes joined by line breaks', () => {
  const records = [record('Caesar', '凯撒尔', '', ['甲', '乙']), record('Marcus Tullius', '', '错')];
  assert.equal(exportText(records),
    '\ufeff"原名","译名","错误","提示"\r\n"Caesar","凯撒尔","","甲\n乙"\r\n"Marcus Tullius","","错",""\r\n');
});

test('with an opened index\'s forms, the given form and whether it agrees', () => {
  const records = [record('Caesar', '凯撒尔'), record('Roma', '若玛'), record('Rom', '若姆')];
  assert.equal(exportText(records, ['凯撒', '若玛', ''], ['old-name', 'same', '']),
    '\ufeff"原名","译名","错误","提示","所给译名","一致"\r\n' +
    '"Caesar","凯撒尔","","","凯撒","否"\r\n"Roma","若玛","","","若玛","是"\r\n"Rom","若姆","","","",""\r\n');
});

test('the file is named by the local date', () => {
  assert.equal(exportName(new Date(2026, 0, 5, 23, 59)), '砚舟-2026-01-05.csv');
  assert.equal(exportName(new Date(2026, 11, 15)), '砚舟-2026-12-15.csv');
});
