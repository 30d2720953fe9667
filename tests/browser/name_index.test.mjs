// A book's name index opened in the page, from the file chooser or dropped on
// the input pane: its names translated, its chosen forms checked, the export
// with the two columns of the check, and files the page must refuse.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, beforeEach, describe, test } from 'node:test';
import {
  INPUT_BOX, closeCheckedPage, echoedWord, inputText, notesOf, openRecordedPage, outputText, pasteText,
  programAndBrowser, startServer, tipLines, translateDirectly, waitFor, waitForOutput, zentokBinary,
} from './harness.mjs';

const BOM = '\ufeff';
// Index files with the export or the refusal both programs give for each.
const CASES = fileURLToPath(new URL('../name_index/', import.meta.url));
// What a spreadsheet writes as "CSV UTF-8": a byte-order mark, CRLF, quotes
// where a cell needs them. Beside each row, what it holds.
const FIXTURE_ROWS = [
  '原名,所给译名',                    // the header
  'Caesar,凯撒',                      // the old name chosen
  'Roma,若玛',                        // agrees
  '"Marcus Tullius",马尔库斯·图利乌斯', // a refused name
  '"Cato, M.","加图"',                // a comma inside quotes
  'Σωκράτης,  索克剌忒斯  ',          // Greek; agrees once the form is trimmed
  ',',                                // empty cells
  '"Ro""ma",',                        // a doubled quote; no form given
  'Vergilius,"维吉尔\r\n（古罗马诗人）"', // a line break inside a form
  '"Tro\r\nia",特若雅',                // a line break inside a name
  'Rom,若木',                         // a differing form
  'Archimedes',                       // a row with one cell
];
const FIXTURE = Buffer.from(BOM + FIXTURE_ROWS.map((row) => `${row}\r\n`).join(''));
const NAMES = ['Caesar', 'Roma', 'Marcus Tullius', 'Cato, M.', 'Σωκράτης', '', 'Ro"ma', 'Vergilius', 'Tro ia', 'Rom', 'Archimedes'];
// The note the check adds to each line, by line.
const DIFFERENCES = {
  0: '所给译名“凯撒”与本方案“凯撒尔”不同；“凯撒”是通行旧译名。',
  2: '所给译名“马尔库斯·图利乌斯”无从核对：本方案不转写此行。',
  3: '所给译名“加图”无从核对：本方案不转写此行。',
  7: '所给译名“维吉尔⍽（古罗马诗人） (U+000A)”与本方案“威尔吉利乌斯”不同。',
  8: '所给译名“特若雅”无从核对：本方案不转写此行。',
  9: '所给译名“若木”与本方案“若姆”不同。',
};
const SUMMARY = '已核对 8 个译名，其中 6 个与所给译名不同。';

function screenshotPath(name) {
  return path.join(process.env.ZENTOK_SCREENSHOT_DIR || os.tmpdir(), name);
}

async function chooseFile(page, name, buffer) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.locator('.open-index').click()]);
  await chooser.setFiles({ name, mimeType: 'text/csv', buffer });
}

// A file dragged from the desktop onto the input pane.
async function dropFile(page, name, buffer) {
  const dataTransfer = await page.evaluateHandle(({ name, bytes }) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0))], name, { type: 'text/csv' }));
    return transfer;
  }, { name, bytes: buffer.toString('base64') });
  const input = page.locator('.the-input');
  await input.dispatchEvent('dragenter', { dataTransfer });
  await input.dispatchEvent('dragover', { dataTransfer });
  await input.dispatchEvent('drop', { dataTransfer });
}

async function exportedBytes(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('.export-lines').click()]);
  return fs.readFileSync(await download.path());
}

async function summaryText(page) {
  const summary = page.locator('.index-summary');
  return (await summary.count()) ? summary.textContent() : null;
}

// The fixture's rows as the export gives them, from the server's answers.
function expectedExport(records) {
  const field = (text) => `"${text.replaceAll('"', '""')}"`;
  const [caesar, roma, marcus, cato, socrates, empty, quoted, vergilius, troia, rom, archimedes] = records;
  assert.ok(marcus.Err && cato.Err && troia.Err && empty.Translated === '' && rom.Translated === '若姆',
    'the fixture\'s rows are as this test needs them');
  const rows = [
    '"原名","译名","错误","提示","所给译名","一致"',
    '"Caesar","凯撒尔","","若为名人或名地，可使用旧译名“凯撒”。","凯撒","否"',
    '"Roma","若玛","","若为名人或名地，可使用旧译名“罗马”。","若玛","是"',
    `"Marcus Tullius","",${field(marcus.Err)},${field((marcus.Comment ?? []).join('\n'))},"马尔库斯·图利乌斯","否"`,
    `"Cato, M.","",${field(cato.Err)},${field((cato.Comment ?? []).join('\n'))},"加图","否"`,
    `"Σωκράτης","索克剌忒斯","",${field(socrates.Comment.join('\n'))},"索克剌忒斯","是"`,
    '"","","","","",""',
    `"Ro""ma",${field(quoted.Translated)},${field(quoted.Err)},${field((quoted.Comment ?? []).join('\n'))},"",""`,
    `"Vergilius","威尔吉利乌斯","",${field(vergilius.Comment.join('\n'))},"维吉尔\n（古罗马诗人）","否"`,
    `"Tro ia","",${field(troia.Err)},${field((troia.Comment ?? []).join('\n'))},"特若雅","否"`,
    '"Rom","若姆","","","若木","否"',
    `"Archimedes",${field(archimedes.Translated)},"",${field(archimedes.Comment.join('\n'))},"",""`,
  ];
  assert.equal(caesar.Translated, '凯撒尔');
  assert.equal(roma.Translated, '若玛');
  return Buffer.from(BOM + rows.map((row) => `${row}\r\n`).join(''));
}

describe('a name index opened in the page', () => {
  const suite = programAndBrowser(startServer);
  let page;
  let requested;
  beforeEach(async () => ({ page, requested } = await openRecordedPage(suite)));
  afterEach(() => closeCheckedPage(page));

  async function expectedPanes() {
    const records = await Promise.all(NAMES.map((name) => translateDirectly(suite.program.url, name)));
    const notes = records.flatMap((record, line) =>
      [...notesOf(record), ...(DIFFERENCES[line] ? [`${echoedWord(record.Word)}: ${DIFFERENCES[line]}`] : [])]);
    return { records, output: records.map((record) => record.Translated).join('\n'), notes };
  }

  test('from the file chooser: the names in their rows, each differing form noted, and the export with the check', async () => {
    await chooseFile(page, '人名索引.csv', FIXTURE);
    const expected = await expectedPanes();
    await waitForOutput(page, expected.output);
    assert.equal(await inputText(page), NAMES.join('\n'));
    assert.deepEqual(await tipLines(page), expected.notes);
    assert.equal(await page.locator('.tips .tip-differs').count(), Object.keys(DIFFERENCES).length);
    assert.equal(await summaryText(page), SUMMARY);
    assert.deepEqual(new Set(requested), new Set(NAMES));
    await page.screenshot({ path: screenshotPath('zentok-name-index.png'), fullPage: true });

    assert.deepEqual(await exportedBytes(page), expectedExport(expected.records));

    // The check follows the list: a name corrected in its row is checked
    // again, a line added has no form, a line deleted takes its form along;
    // the summary, the notes and the export's columns stay.
    const edit = (change) => page.locator('.the-input').evaluate((input, change) => {
      input.value = change.reduce((text, [from, to]) => text.replace(from, to), input.value);
    }, change);
    await edit([['Rom\n', 'Romulus\n']]);
    await waitFor(async () => (await summaryText(page)) === SUMMARY &&
      (await tipLines(page)).includes('Romulus: 所给译名“若木”与本方案“若穆路斯”不同。'), { what: 'the corrected row checked' });
    await edit([['Caesar\n', 'Remus\nCaesar\n']]);
    await waitFor(async () => (await outputText(page)).startsWith('热穆斯\n凯撒尔\n'), { what: 'the added line' });
    assert.equal(await summaryText(page), SUMMARY);
    await edit([['Caesar\n', '']]);
    await waitFor(async () => (await summaryText(page)) === '已核对 7 个译名，其中 5 个与所给译名不同。',
      { what: 'the check without the deleted row' });
    const exported = (await exportedBytes(page)).toString().split('\r\n');
    assert.equal(exported[0], `${BOM}"原名","译名","错误","提示","所给译名","一致"`);
    assert.ok(exported[1].startsWith('"Remus",') && exported[1].endsWith(',"",""'), exported[1]);
    assert.ok(exported[2].startsWith('"Roma",') && exported[2].endsWith(',"若玛","是"'), exported[2]);
    assert.ok(exported[10].startsWith('"Romulus",') && exported[10].endsWith(',"若木","否"'), exported[10]);

    // Another list pasted over the index ends the check.
    await pasteText(page, 'Remus\nTiberis');
    await waitFor(async () => (await summaryText(page)) === null &&
      (await page.locator('.tips .tip-differs').count()) === 0, { what: 'the check to end' });
    assert.ok((await exportedBytes(page)).toString().startsWith(`${BOM}"原名","译名","错误","提示"\r\n`));
  });

  test('every shared case: the export and the summary the command line gives, or its refusal in the page\'s words', async () => {
    const cases = fs.readFileSync(path.join(CASES, 'cases.txt'), 'utf8').split('\n')
      .filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t'));
    assert.ok(cases.length >= 20, 'the case list is read');
    for (const [file, status, , said] of cases) {
      await page.locator('.clear-list').click();
      await waitFor(async () => (await inputText(page)) === '', { what: 'the list cleared' });
      await chooseFile(page, file, fs.readFileSync(path.join(CASES, file)));
      if (status === '2') {
        const message = `无法读取“${file}”：${said}文本框中的内容没有改动。`;
        await waitFor(async () => (await page.locator('.index-problem').textContent().catch(() => '')) === message,
          { what: `the message for ${file}` });
        continue;
      }
      await waitFor(async () => (said === '-'
        ? (await inputText(page)) !== ''
        : (await summaryText(page)) === said), { what: `the summary of ${file}` });
      const expected = fs.readFileSync(path.join(CASES, `${file.replace(/\.[^.]*$/, '')}.expected.csv`));
      assert.equal((await exportedBytes(page)).toString(), expected.toString(), file);
    }
  });

  test('kept across a reload with its chosen forms, until the list is cleared', async () => {
    await chooseFile(page, 'index.csv', FIXTURE);
    const expected = await expectedPanes();
    await waitForOutput(page, expected.output);
    await waitFor(async () => (await summaryText(page)) !== null, { what: 'the summary of the check' });
    const before = { input: await inputText(page), notes: await tipLines(page), summary: await summaryText(page) };

    await page.reload();
    await waitForOutput(page, expected.output);
    await waitFor(async () => (await summaryText(page)) === before.summary, { what: 'the check after the reload' });
    assert.equal(await inputText(page), before.input);
    assert.deepEqual(await tipLines(page), before.notes);

    // A list typed by hand is kept as well, and the index's forms end with its rows.
    await pasteText(page, 'Remus\nTiberis');
    await waitForOutput(page, '热穆斯\n提贝瑞斯');
    await page.reload();
    await waitForOutput(page, '热穆斯\n提贝瑞斯');
    assert.equal(await inputText(page), 'Remus\nTiberis');
    assert.equal(await summaryText(page), null);

    await page.locator('.clear-list').click();
    await waitForOutput(page, '');
    assert.equal(await inputText(page), '');
    assert.deepEqual(await tipLines(page), []);
    await page.reload();
    await page.locator('.version').filter({ hasText: /\S/ }).waitFor();
    assert.equal(await inputText(page), '');
    assert.deepEqual(await tipLines(page), []);
  });

  // Deleted, the first row takes its form along; brought back by undo, it
  // has its form again, as a line typed anew would not.
  test('an edit undone brings back the list and its forms, as the check had them', async () => {
    await chooseFile(page, 'index.csv', FIXTURE);
    const expected = await expectedPanes();
    await waitForOutput(page, expected.output);
    await waitFor(async () => (await summaryText(page)) === SUMMARY, { what: 'the summary of the check' });

    const input = page.locator(INPUT_BOX);
    await input.press('Control+Home');
    await input.press('Shift+ArrowDown');
    await input.press('Delete');
    await waitFor(async () => (await summaryText(page)) === '已核对 7 个译名，其中 5 个与所给译名不同。',
      { what: 'the check without the first row' });
    await input.press('Control+z');
    await waitForOutput(page, expected.output);
    await waitFor(async () => (await summaryText(page)) === SUMMARY, { what: 'the check back' });
    assert.equal(await inputText(page), NAMES.join('\n'));
    assert.deepEqual(await tipLines(page), expected.notes);
  });

  test('dropped on the input pane: the same as from the file chooser, once the user agrees to replace the list', async () => {
    await pasteText(page, 'Roma');
    await waitForOutput(page, '若玛');
    const asked = [];
    page.once('dialog', (dialog) => { asked.push(dialog.message()); dialog.dismiss(); });
    await dropFile(page, '人名索引.csv', FIXTURE);
    await waitFor(async () => asked.length === 1, { what: 'the question' });
    assert.deepEqual(asked, ['打开“人名索引.csv”将替换文本框中现有的名单。要替换吗？']);
    assert.equal(await inputText(page), 'Roma');
    page.once('dialog', (dialog) => dialog.accept());
    await dropFile(page, '人名索引.csv', FIXTURE);
    const expected = await expectedPanes();
    await waitForOutput(page, expected.output);
    assert.equal(await inputText(page), NAMES.join('\n'));
    assert.deepEqual(await tipLines(page), expected.notes);
    assert.equal(await summaryText(page), SUMMARY);
  });

  test('the export equals `zentok translate --csv` for the same file, byte for byte', async (t) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zentok-index-'));
    const file = path.join(dir, 'index.csv');
    fs.writeFileSync(file, FIXTURE);
    const run = spawnSync(zentokBinary(), ['translate', '--csv', file]);
    fs.rmSync(dir, { recursive: true, force: true });
    if (run.status === 2 && /unknown option|unrecognized option|unknown argument/i.test(run.stderr.toString())) {
      t.skip('this zentok has no `translate --csv` yet, so the page\'s export is not compared with it');
      return;
    }
    await chooseFile(page, 'index.csv', FIXTURE);
    await waitForOutput(page, (await expectedPanes()).output);
    assert.equal(run.status, 1, `a form differs, so \`zentok translate --csv\` exits 1: ${run.stderr}`);
    assert.deepEqual(await exportedBytes(page), run.stdout);
  });

  test('a file that cannot be read is refused with a message, and the panes stay as they were', async () => {
    const cases = [
      ['latin1.csv', Buffer.from('原名\nCæsar\n', 'latin1'), '文件不是 UTF-8 编码。请在表格程序中另存为“CSV UTF-8”后再打开。'],
      ['logo.png', fs.readFileSync(new URL('../../web/logo.png', import.meta.url)), '这不是文本文件（含有空字节）。'],
      ['big.txt', Buffer.alloc(5 * 1024 * 1024 + 1, 'Roma\n'), '文件超过 5 MB。'],
      ['long.txt', Buffer.from(`name\n${'Roma\n'.repeat(100001)}`), '文件超过 100,000 行。'],
      ['open.csv', Buffer.from('原名,所给译名\nRoma,若玛\n"Caesar,凯撒\nRom,若姆\n'), '第 3 行的引号没有闭合。'],
      ['header.csv', Buffer.from(`${BOM}原名,所给译名\r\n`), '文件中没有原名。'],
      ['empty.txt', Buffer.alloc(0), '文件中没有原名。'],
    ];
    await pasteText(page, 'Roma\nTro ia');
    await waitFor(async () => (await tipLines(page)).length === 2, { what: 'the notes of the typed lines' });
    const panes = async () => ({
      input: await inputText(page), output: await outputText(page), notes: await tipLines(page),
    });
    const typed = await panes();
    const asked = requested.length;
    for (const [k, [name, bytes, problem]] of cases.entries()) {
      if (k % 2) await dropFile(page, name, bytes);
      else await chooseFile(page, name, bytes);
      const message = `无法读取“${name}”：${problem}文本框中的内容没有改动。`;
      await waitFor(async () => (await page.locator('.index-problem').textContent().catch(() => '')) === message,
        { what: `the message for ${name}` });
      assert.deepEqual(await panes(), typed, name);
      assert.equal(await summaryText(page), null);
    }
    assert.equal(requested.length, asked, 'a refused file was asked for');
    // A file that can be read takes the message away.
    page.once('dialog', (dialog) => dialog.accept());
    await chooseFile(page, 'index.csv', FIXTURE);
    await waitFor(async () => (await page.locator('.index-problem').count()) === 0, { what: 'the message to go' });
  });
});
