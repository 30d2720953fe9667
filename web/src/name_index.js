// A book's name index or glossary, opened from a spreadsheet: its names go
// into the input pane, and the forms its translator has already chosen are
// checked against the scheme's. The program reads the file and checks the
// forms by the same rules as `zentok translate --csv` (its name index
// library says them); this module words what it answers, and keeps each
// chosen form with its line as the list is edited.

// Larger files are not sent at all: the program refuses them too.
export const NAME_INDEX_MAX_BYTES = 5 * 1024 * 1024;
export const INDEX_EXPORT_COLUMNS = ['所给译名', '一致'];
const AGREES = '是';
const DIFFERS = '否';

// Why a file could not be read, by the program's short name for it.
const PROBLEMS = {
  'too-large': () => '文件超过 5 MB。',
  'not-text': () => '这不是文本文件（含有空字节）。',
  'not-utf8': () => '文件不是 UTF-8 编码。请在表格程序中另存为“CSV UTF-8”后再打开。',
  'not-utf16': () => '文件不是有效的 UTF-16 文本。请在表格程序中另存为“CSV UTF-8”后再打开。',
  'open-quote': (row) => `第 ${row} 行的引号没有闭合。`,
  'too-many-rows': () => '文件超过 100,000 行。',
  'long-cell': (row) => `第 ${row} 行超过 64 KiB。`,
  'no-names': () => '文件中没有原名。',
  'no-program': () => '此页没有连接砚舟程序，无法读取名表。',
};

// The reason for a refusal as the program gives it ({ Problem, Row }).
export function problemText(answer) {
  return PROBLEMS[answer.Problem]?.(answer.Row) ?? `无法识别的文件（${answer.Problem}）。`;
}

// The message the page shows for a file it cannot read.
export function indexProblemMessage(fileName, problem) {
  return `无法读取“${fileName}”：${problem}文本框中的内容没有改动。`;
}

export const OLD_NAME_NOTE = /^若为名人或名地，可使用旧译名“(.*)”。$/u;

// The checks that count as agreeing: the scheme's form, or the form its note
// advises for a man's name.
function agrees(check) {
  return check === 'same' || check === 'advised';
}

// The note for a line's chosen form (`check` as the program gives it), or
// null where the form is the scheme's or none is given. `shown` is the form
// as the notes show it, invisible characters marked.
export function formNote(record, shown, check) {
  switch (check) {
    case 'advised': return `所给译名“${shown}”按提示把末尾的“昂”改为“翁”，与本方案一致。`;
    case 'old-name': return `所给译名“${shown}”与本方案“${record.Translated}”不同；“${shown}”是通行旧译名。`;
    case 'differs': return `所给译名“${shown}”与本方案“${record.Translated}”不同。`;
    case 'refused': return `所给译名“${shown}”无从核对：本方案不转写此行。`;
    default: return null;
  }
}

// Whether a line's check is a difference from the chosen form.
export function differs(check) {
  return Boolean(check) && !agrees(check);
}

// How many lines had a chosen form, and how many of those differ.
export function indexSummary(checks) {
  const checked = checks.filter(Boolean).length;
  const differ = checks.filter(differs).length;
  return { checked, differ, text: `已核对 ${checked} 个译名，其中 ${differ} 个与所给译名不同。` };
}

// The two cells the export adds to a line's row.
export function indexExportCells(form, check) {
  return check ? [form, agrees(check) ? AGREES : DIFFERS] : ['', ''];
}

// The chosen forms after an edit turned the lines `before` into `after`:
// lines before and after the edit keep theirs, lines edited in place keep
// their own, a line added has none, a line taken away takes its own along.
// Where the edit changed the number of lines it touched (a paste over
// several, a line split), only a line that is still as it was keeps its form.
export function formsAfterEdit(before, after, forms) {
  let start = 0;
  while (start < before.length && start < after.length && before[start] === after[start]) start += 1;
  let end = 0;
  while (end < before.length - start && end < after.length - start
    && before[before.length - 1 - end] === after[after.length - 1 - end]) end += 1;
  const removed = before.length - start - end;
  const added = after.length - start - end;
  const unchanged = new Map();
  for (let k = removed - 1; k >= 0; k -= 1) unchanged.set(before[start + k], forms[start + k]);
  const middle = Array.from({ length: added }, (_, k) =>
    (removed === added ? forms[start + k] : unchanged.get(after[start + k]) ?? ''));
  return [...forms.slice(0, start), ...middle, ...forms.slice(before.length - end)];
}
