// The notes under the panes: each line's error, the engine's notes, and
// where an opened name index's chosen form differs.
import { echoedWord, visibleCharacter } from './echo.js';
import { OLD_NAME_NOTE, differs, formNote } from './name_index.js';

// The note lines of one line of the list, each with the line it belongs to:
// its error first, then its notes, then how the form an opened name index
// gives for it (`form`) stands beside the scheme's (`check`, as the program
// checked it).
export function notesOfLine(record, line, form = '', check = '') {
  const notes = [];
  const word = echoedWord(record.Word);
  if (record.Err) notes.push({ line, word, text: record.Err, error: true, refused: record.Word });
  for (const comment of record.Comment ?? []) {
    notes.push({ line, word, text: comment, error: false, oldName: OLD_NAME_NOTE.test(comment) });
  }
  const formText = form && formNote(record, echoedWord(form), check);
  if (formText) notes.push({ line, word, text: formText, error: false, differs: differs(check) });
  return notes;
}

// The note lines of a pass, in line order; `chosen` holds an opened name
// index's forms by line, and `checks` their checks.
export function noteLines(records, chosen = null, checks = null) {
  return records.flatMap((record, line) => notesOfLine(record, line, chosen?.[line], checks?.[line]));
}

// The notes of each line that has any, as notesOfLine gives them. A line
// whose record, place and form are those of the last pass keeps the very
// same array, so that the page redraws only the lines an edit touched.
export function createNotesByLine() {
  const last = new WeakMap();  // record → { line, form, check, notes }
  return function notesByLine(records, chosen = null, checks = null) {
    const noted = [];
    records.forEach((record, line) => {
      const form = chosen?.[line] ?? '';
      const check = checks?.[line] ?? '';
      let kept = last.get(record);
      if (!kept || kept.line !== line || kept.form !== form || kept.check !== check) {
        kept = { line, form, check, notes: notesOfLine(record, line, form, check) };
        last.set(record, kept);
      }
      if (kept.notes.length > 0) noted.push(kept.notes);
    });
    return noted;
  };
}

// Which notes each choice of the filter shows.
export const NOTE_FILTERS = {
  all: () => true,
  errors: (note) => note.error,
  differences: (note) => note.differs === true,
  oldNames: (note) => note.oldName === true,
};

// The distinct refused words of `records`, in line order.
export function refusedWords(records) {
  return [...new Set(records.filter((record) => record.Err).map((record) => record.Word))];
}

// The screening sets as the explanation names them, in words a user knows.
const SCREENING_SETS = {
  spellingChars: '不用于拉丁语、古希腊语拼写的字符（如空格、w、ß、ç）',
  quoteChars: '弯引号、撇号与单独的气符（易与希腊语气符混淆）',
  stigmaChars: '希腊字母 στίγμα（ϛ）',
  cyrillicChars: '形似拉丁字母或希腊字母的西里尔字母',
  digitChars: '数字（名字里没有数字，可能是脚注编号）',
};

export function screeningSetName(set) {
  return SCREENING_SETS[set] ?? set;
}

// Why a refused line was refused: the character, as the notes show it, with
// its code point and the set it belongs to.
export function refusalCause(screening) {
  return `拒绝的字符：“${visibleCharacter(screening.Character)}”（${screening.CodePoint}），属于${screeningSetName(screening.Set)}。`;
}
