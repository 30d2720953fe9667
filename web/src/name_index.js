// A book's name index or glossary, opened from a spreadsheet: its names go
// into the input pane, and the forms its translator has already chosen are
// checked against the scheme's. `zentok translate --csv` reads the same files
// by the same rules and writes the same export, byte for byte; a change here
// is a change there.
//
// Reading
// - UTF-8 only. A file that is not valid UTF-8 or holds a NUL byte is
//   refused with a message, and nothing in the page changes. One byte-order
//   mark at the start is skipped (spreadsheets write it in "CSV UTF-8").
// - At most 5 MB (5 × 1024 × 1024 bytes) and 100,000 rows after the header.
// - The first line decides the kind of file. It runs to the first LF outside
//   double quotes, each " turning quoting on or off (so a quoted cell with a
//   line break in it does not end it). A tab anywhere in it makes the file
//   TSV; else a comma in it outside quotes makes it CSV; else the file is
//   plain text, one name per line, with no quoting at all.
// - Rows end at LF or CRLF; a CR not followed by LF is an ordinary character.
//   A line break at the very end of the file ends the last row and adds none;
//   an empty file has no rows and is refused.
// - CSV and TSV fields follow RFC 4180: a field that starts with " runs to the
//   next lone ", with "" standing for one "; text after its closing quote, up
//   to the delimiter, is kept as it stands. A " inside an unquoted field is an
//   ordinary character. A quoted field still open at the end of the file is
//   refused. CRLF inside a quoted field is one LF.
// - A first row whose first cell, trimmed of spaces (U+0020) at both ends, is
//   原名 or `name` in any ASCII case is a header and is skipped.
// Names and chosen forms
// - Cell 1 is the name, exactly as written: a space in it must still show as
//   a refusal. Only a line break inside it (CRLF, LF, or a lone CR, which a
//   text box takes for one) becomes one space (U+0020), so that every row
//   stays one line of the input pane and shows as refused.
// - If any row has a second cell, the file has a chosen-form column: cell 2
//   of each row, trimmed of spaces (U+0020) at both ends, or empty where a
//   row has none. It is compared exactly, code point for code point, with the
//   scheme's translation. An empty chosen form is not checked. A refused name
//   with a chosen form counts as differing.
// Export (with a chosen-form column only; without one it is the export as
// ever): the four columns 原名, 译名, 错误, 提示 as ever, then 所给译名 (the
// trimmed chosen form) and 一致 (是 or 否); both empty where no form is
// given. The 提示 column holds the engine's notes only, not the check's.

export const NAME_INDEX_MAX_BYTES = 5 * 1024 * 1024;
const NAME_INDEX_MAX_ROWS = 100000;
const INDEX_HEADER_NAMES = ['原名', 'name'];
export const INDEX_EXPORT_COLUMNS = ['所给译名', '一致'];
export const INDEX_TOO_LARGE = '文件超过 5 MB。';
const AGREES = '是';
const DIFFERS = '否';

function trimSpaces(text) {
  return text.replace(/^ +| +$/g, '');
}

// The first line decides: tab, comma outside quotes, or none (plain text).
function indexDelimiter(text) {
  let quoted = false;
  let comma = false;
  for (const character of text) {
    if (character === '\t') return '\t';
    if (character === '"') quoted = !quoted;
    else if (!quoted && character === ',') comma = true;
    else if (!quoted && character === '\n') break;
  }
  return comma ? ',' : null;
}

// The rows a file may have: the names and a header. Reading stops past
// them, so that a file of line breaks alone costs no more than a list.
const NAME_INDEX_MAX_READ_ROWS = NAME_INDEX_MAX_ROWS + 1;

function plainRows(text) {
  if (text === '') return { rows: [] };
  const lines = text.split('\n', NAME_INDEX_MAX_READ_ROWS + 2).map((line) => (line.endsWith('\r') ? line.slice(0, -1) : line));
  if (text.endsWith('\n') && lines.length <= NAME_INDEX_MAX_READ_ROWS + 1) lines.pop();
  return { rows: lines.map((line) => [line]) };
}

// RFC 4180 records, with `delimiter` between the fields.
function delimitedRows(text, delimiter) {
  const rows = [];
  let row = [];
  let field = '';
  let begun = false;  // an empty quoted field is a field all the same
  const endField = () => { row.push(field); field = ''; begun = false; };
  const endRow = () => { endField(); rows.push(row); row = []; };
  let i = 0;
  while (i < text.length) {
    const character = text[i];
    if (!begun && character === '"') {
      const startRow = rows.length + 1;
      begun = true;
      i += 1;
      for (;;) {
        if (i >= text.length) return { problem: `第 ${startRow} 行的引号没有闭合。` };
        if (text[i] === '"' && text[i + 1] === '"') {
          field += '"';
          i += 2;
        } else if (text[i] === '"') {
          i += 1;
          break;
        } else if (text[i] === '\r' && text[i + 1] === '\n') {
          field += '\n';
          i += 2;
        } else {
          field += text[i];
          i += 1;
        }
      }
    } else if (character === delimiter) {
      endField();
      i += 1;
    } else if (character === '\n' || (character === '\r' && text[i + 1] === '\n')) {
      endRow();
      if (rows.length > NAME_INDEX_MAX_READ_ROWS) return { rows };
      i += character === '\n' ? 1 : 2;
    } else {
      field += character;
      begun = true;
      i += 1;
    }
  }
  if (begun || row.length > 0) endRow();
  return { rows };
}

// The name index held in `bytes` (a Uint8Array): { names, chosen } where
// `chosen` is null for a file without a chosen-form column, or { problem }
// with the reason the file cannot be read.
export function readNameIndex(bytes) {
  if (bytes.length > NAME_INDEX_MAX_BYTES) return { problem: INDEX_TOO_LARGE };
  if (bytes.includes(0)) return { problem: '这不是文本文件（含有空字节）。' };
  let text;
  try {
    // Skips one byte-order mark at the start.
    text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch (error) {
    return { problem: '文件不是 UTF-8 编码。请在表格程序中另存为“CSV UTF-8”后再打开。' };
  }
  const delimiter = indexDelimiter(text);
  const read = delimiter === null ? plainRows(text) : delimitedRows(text, delimiter);
  if (read.problem) return read;
  let rows = read.rows;
  if (rows.length > 0) {
    const first = trimSpaces(rows[0][0]);
    if (first === INDEX_HEADER_NAMES[0] || first.toLowerCase() === INDEX_HEADER_NAMES[1]) rows = rows.slice(1);
  }
  if (rows.length === 0) return { problem: '文件中没有原名。' };
  if (rows.length > NAME_INDEX_MAX_ROWS) return { problem: `文件超过 ${NAME_INDEX_MAX_ROWS.toLocaleString('en-US')} 行。` };
  const names = rows.map((cells) => cells[0].replace(/\r\n|\r|\n/g, ' '));
  const chosen = rows.some((cells) => cells.length > 1) ? rows.map((cells) => trimSpaces(cells[1] ?? '')) : null;
  return { names, chosen };
}

// The message the page shows for a file it cannot read.
export function indexProblemMessage(fileName, problem) {
  return `无法读取“${fileName}”：${problem}文本框中的内容没有改动。`;
}

export const OLD_NAME_NOTE = /^若为名人或名地，可使用旧译名“(.*)”。$/u;

// The old name the engine's notes give for a record, or null.
export function oldNameOf(record) {
  for (const comment of record.Comment ?? []) {
    const found = comment.match(OLD_NAME_NOTE);
    if (found) return found[1];
  }
  return null;
}

// Whether a given form agrees: null where none is given.
export function formAgrees(record, form) {
  if (!form) return null;
  return !record.Err && record.Translated === form;
}

// The note on a line whose given form differs from the scheme's, or null.
export function differenceNote(record, form) {
  if (formAgrees(record, form) !== false) return null;
  if (record.Err) return `所给译名“${form}”无从核对：本方案不转写此行。`;
  const oldName = oldNameOf(record) === form ? `；“${form}”是通行旧译名` : '';
  return `所给译名“${form}”与本方案“${record.Translated}”不同${oldName}。`;
}

// How many lines had a given form, and how many of those differ.
export function indexSummary(records, chosen) {
  let checked = 0;
  let differ = 0;
  records.forEach((record, line) => {
    const agrees = formAgrees(record, chosen[line]);
    if (agrees !== null) checked += 1;
    if (agrees === false) differ += 1;
  });
  return { checked, differ, text: `已核对 ${checked} 个译名，其中 ${differ} 个与所给译名不同。` };
}

// The two cells the export adds to a line's row.
export function indexExportCells(record, form) {
  const agrees = formAgrees(record, form);
  return agrees === null ? ['', ''] : [form, agrees ? AGREES : DIFFERS];
}
