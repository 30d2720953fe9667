// What the page makes of the program's answers about a name index, and how
// the chosen forms follow their lines as the list is edited.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { formsAfterEdit, indexExportCells, indexSummary, problemText } from '../../../web/src/name_index.js';

test('each chosen form stays with its line through an edit', () => {
  const before = ['Roma', 'Rom', 'Cicero'];
  const forms = ['罗马', '若姆', '西塞罗'];
  const cases = [
    // the lines after the edit, the forms they keep
    [['Roma', 'Rom', 'Cicero'], ['罗马', '若姆', '西塞罗']],
    [['Roma', 'Romx', 'Cicero'], ['罗马', '若姆', '西塞罗']],         // a name edited keeps its form
    [['Roma', 'Rom', '', 'Cicero'], ['罗马', '若姆', '', '西塞罗']],   // a line added has none
    [['Caesar', 'Roma', 'Rom', 'Cicero'], ['', '罗马', '若姆', '西塞罗']],
    [['Roma', 'Cicero'], ['罗马', '西塞罗']],                        // a line deleted takes its own along
    [['Rom', 'Cicero'], ['若姆', '西塞罗']],
    [['Roma', 'Ro', 'm', 'Cicero'], ['罗马', '', '', '西塞罗']],       // a line split in two
    [['Cicero', 'Roma'], ['西塞罗', '罗马']],                        // another list pasted over it
    [[], []],
  ];
  for (const [after, kept] of cases) assert.deepEqual(formsAfterEdit(before, after, forms), kept, JSON.stringify(after));
});

test('the program\'s reasons, worded; the summary and the export\'s cells from its checks', () => {
  assert.equal(problemText({ Problem: 'open-quote', Row: 3 }), '第 3 行的引号没有闭合。');
  assert.equal(problemText({ Problem: 'no-names', Row: 0 }), '文件中没有原名。');
  assert.equal(problemText({ Problem: 'something-new', Row: 0 }), '无法识别的文件（something-new）。');
  const checks = ['same', 'advised', 'old-name', 'differs', 'refused', ''];
  assert.equal(indexSummary(checks).text, '已核对 5 个译名，其中 3 个与所给译名不同。');
  assert.deepEqual(checks.map((check) => indexExportCells('甲', check)),
    [['甲', '是'], ['甲', '是'], ['甲', '否'], ['甲', '否'], ['甲', '否'], ['', '']]);
});
