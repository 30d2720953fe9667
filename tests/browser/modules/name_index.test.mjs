// The name index's reading rules, on the page's own module.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readNameIndex } from '../../../web/src/name_index.js';

const BOM = '\ufeff';

test('the reading rules: kinds of file, header, quoting, line breaks, the columns', () => {
  const cases = [
    // text, names, chosen forms (null: no such column)
    ['Caesar\r\nRoma\r\n', ['Caesar', 'Roma'], null],
    ['Caesar \nRoma', ['Caesar ', 'Roma'], null],
    ['name\n"Roma"\n\nRom\n', ['"Roma"', '', 'Rom'], null],
    ['"Cato, M."\nRoma,若玛\n', ['"Cato, M."', 'Roma,若玛'], null],
    [' NaMe \t所给译名\nRoma\t"若\t玛"\n原名\t\n', ['Roma', '原名'], ['若\t玛', '']],
    ['Roma,\nRom,若姆,x\n', ['Roma', 'Rom'], ['', '若姆']],
    ['Roma,""', ['Roma'], ['']],
    ['"Ro"ma,x\nRo"ma,y\nRo\rma,z', ['Roma', 'Ro"ma', 'Ro ma'], ['x', 'y', 'z']],
    ['"Tro\r\nia",特若雅\n"Tro\nia",\n', ['Tro ia', 'Tro ia'], ['特若雅', '']],
    ['"Tro\nia"\nRom,若姆\n', ['"Tro', 'ia"', 'Rom,若姆'], null],
    [`${BOM}原名,所给译名\r\nRoma, 若玛 \r\n`, ['Roma'], ['若玛']],
    [`${BOM}${BOM}Roma\n`, [`${BOM}Roma`], null],
  ];
  const results = cases.map(([text]) => readNameIndex(new TextEncoder().encode(text)));
  results.forEach((result, k) => {
    const [text, names, chosen] = cases[k];
    assert.deepEqual(result, { names, chosen }, JSON.stringify(text));
  });
  // As many names as a file may hold, after a header, in CSV and as text.
  const longest = ['name,form\n', 'name\n'].map((header) =>
    readNameIndex(new TextEncoder().encode(header + 'Roma,x\n'.repeat(100000))).names?.length);
  assert.deepEqual(longest, [100000, 100000]);
});
