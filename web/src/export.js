// The export: one row per input line with its name, translation, error and
// notes, as CSV (RFC 4180) in UTF-8 with a byte-order mark, which spreadsheet
// programs need to read it as UTF-8.
import { INDEX_EXPORT_COLUMNS, indexExportCells } from './name_index.js';

const EXPORT_HEADER = ['原名', '译名', '错误', '提示'];

// Every field quoted, quotes doubled. A field that a spreadsheet would take
// for a formula (a pasted "=HYPERLINK(…)", which the scheme carries through
// into its translation too) gets a leading apostrophe, which makes it plain
// text; no real name begins so.
export function csvField(text) {
  const safe = /^[=+\-@\t\r]/.test(text) ? `'${text}` : text;
  return `"${safe.replaceAll('"', '""')}"`;
}

// With the chosen forms of an opened name index (and the program's check of
// each), two more columns say what was given and whether it agrees.
export function exportText(records, chosen = null, checks = null) {
  const rows = [chosen ? [...EXPORT_HEADER, ...INDEX_EXPORT_COLUMNS] : EXPORT_HEADER];
  records.forEach((record, line) => {
    const row = [record.Word, record.Translated, record.Err, (record.Comment ?? []).join('\n')];
    rows.push(chosen ? [...row, ...indexExportCells(chosen[line], checks?.[line])] : row);
  });
  return '\ufeff' + rows.map((row) => row.map(csvField).join(',') + '\r\n').join('');
}

// 砚舟-2026-12-15.csv, by the local date.
export function exportName(now = new Date()) {
  const two = (n) => String(n).padStart(2, '0');
  return `砚舟-${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}.csv`;
}
