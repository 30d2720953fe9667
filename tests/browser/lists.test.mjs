// Long lists in the page: a pasted list asked for in batches, passes that
// overlap a batch, the progress of a slow pass, an edit in a long list, the
// copy of the output and the export of the lines.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { afterEach, beforeEach, describe, test } from 'node:test';
import {
  INPUT_BOX, closeCheckedPage, echoedWord, openRecordedPage, outputText, pasteText, programAndBrowser, startServer,
  tipLines, translateDirectly, waitFor, waitForOutput, watchOutputs, zentokBinary,
} from './harness.mjs';
import { distinctNames } from './names.mjs';

// The desktop program's bounds on one /translate-all request.
const BATCH_WORD_LIMIT = 1000;
const BATCH_BYTE_LIMIT = 64 * 1024;

// What `zentok translate` gives for the lines: the output pane's text and
// the note lines, in the page's form.
function commandLineAnswer(lines) {
  const run = spawnSync(zentokBinary(), ['translate'], { input: `${lines.join('\n')}\n`, encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  // The page echoes a word's invisible characters visibly; the messages
  // hold no ": " of their own.
  const notes = run.stderr.split('\n').filter((line) => line !== '')
    .map((note) => echoedWord(note.slice(0, note.lastIndexOf(': '))) + note.slice(note.lastIndexOf(': ')));
  return { output: run.stdout.replace(/\n$/, ''), notes };
}

// Holds back the answer of every batch that holds `word` until the returned
// function is called.
async function holdBatchesWith(page, word) {
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  await page.route('**/translate-all', async (route) => {
    if (!route.request().postDataJSON().Words.includes(word)) return route.continue();
    const answer = await route.fetch();
    await released;
    return route.fulfill({ response: answer });
  });
  return release;
}

describe('long lists', () => {
  const suite = programAndBrowser(startServer);
  let page;
  let requested;
  beforeEach(async () => ({ page, requested } = await openRecordedPage(suite)));
  afterEach(() => closeCheckedPage(page));

  test('a paste of 2000 names shows what `zentok translate` gives, asked for once each in bounded batches', async () => {
    const lines = distinctNames(2000);
    // Notes, a refused name and a repeated one among them.
    lines.splice(10, 4, 'Roma', 'Marcus Tullius', 'Archimedes', lines[3]);
    const batches = [];
    page.on('request', (request) => {
      if (new URL(request.url()).pathname === '/translate-all') {
        batches.push({ words: request.postDataJSON().Words.length, bytes: Buffer.byteLength(request.postData()) });
      }
    });

    await pasteText(page, lines.join('\n'));
    const expected = commandLineAnswer(lines);
    await waitForOutput(page, expected.output);
    assert.deepEqual(await tipLines(page), expected.notes);
    assert.ok(expected.notes.some((note) => note.startsWith('Marcus␣Tullius (U+0020): ')), 'the list holds a refused name');

    assert.deepEqual(requested, [...new Set(lines)]);
    assert.ok(batches.length >= 2, `${batches.length} batches`);
    for (const batch of batches) {
      assert.ok(batch.words <= BATCH_WORD_LIMIT && batch.bytes <= BATCH_BYTE_LIMIT, JSON.stringify(batch));
    }
  });

  test('passes that overlap a batch ask for each line once, and the newest pass\'s output stands', async () => {
    const list = distinctNames(1500);
    const release = await holdBatchesWith(page, list[0]);

    // The first batch of the list is held.
    await pasteText(page, list.join('\n'));
    await waitFor(() => requested.includes(list[0]), { what: 'the first batch' });
    // A pass over the whole list and two more lines: only those are asked for.
    await pasteText(page, [...list, 'Roma', 'Rom'].join('\n'));
    await waitFor(() => requested.includes('Rom'), { what: 'the batch of the two new lines' });
    // A short pass that needs nothing held finishes while the others wait.
    await pasteText(page, 'Rom\nCaesar');
    const short = commandLineAnswer(['Rom', 'Caesar']);
    await waitForOutput(page, short.output);
    assert.deepEqual(await tipLines(page), short.notes);

    await watchOutputs(page);
    release();
    // This pass needs the held lines too and started after the stale passes,
    // so once its output shows, they have ended.
    const last = [...list, 'Rom', 'Caesar'];
    const expected = commandLineAnswer(last);
    await pasteText(page, last.join('\n'));
    await waitForOutput(page, expected.output);
    assert.deepEqual(await page.evaluate(() => window.outputsSeen), [expected.output]);
    assert.deepEqual(await tipLines(page), expected.notes);

    const distinct = new Set(requested);
    assert.equal(requested.length, distinct.size, 'a line was asked for twice');
    assert.deepEqual(distinct, new Set([...list, 'Roma', 'Rom', 'Caesar']));
  });

  test('a slow pass shows its progress, which goes once the pass is done', async () => {
    const progress = page.locator('.pass-progress');
    const lines = distinctNames(2000);
    const release = await holdBatchesWith(page, lines[1500]);

    await pasteText(page, lines.join('\n'));
    // The first batch comes back; the second is held.
    await waitFor(async () => (await progress.count()) === 1 &&
      (await progress.locator('.el-progress__text').textContent()).trim() === '1000 / 2000',
    { what: 'the progress indicator at half way' });
    assert.equal(await progress.getByRole('progressbar').getAttribute('aria-valuenow'), '50');
    // Typing goes on meanwhile, and the indicator stays for the newer pass.
    await page.locator(INPUT_BOX).press('End');
    await page.keyboard.insertText('x');
    await waitFor(() => requested.includes(`${lines.at(-1)}x`), { what: 'the typed line to be asked for' });
    assert.equal(await progress.count(), 1);

    release();
    const edited = [...lines.slice(0, -1), `${lines.at(-1)}x`];
    await waitForOutput(page, commandLineAnswer(edited).output);
    await waitFor(async () => (await progress.count()) === 0, { what: 'the progress indicator to go' });
    // The newer pass's output stays: the older one, finishing later, leaves it alone.
    assert.equal(await outputText(page), commandLineAnswer(edited).output);

    // A quick pass shows none.
    await page.keyboard.insertText('y');
    await waitForOutput(page, commandLineAnswer([...lines.slice(0, -1), `${lines.at(-1)}xy`]).output);
    assert.equal(await progress.count(), 0);
  });

  test('in a list of 10,000 names the output pane holds only the rows in sight, each beside its line, through an edit', async () => {
    const lines = distinctNames(10000);
    await pasteText(page, lines.join('\n'));
    const before = commandLineAnswer(lines).output.split('\n');
    await waitForOutput(page, before.join('\n'));

    // Both panes scrolled to line 5,001, from the input pane as a reader
    // would; the rows the output pane draws are those lines' translations,
    // each level with its line.
    const middle = 5000;
    await page.locator('.the-input').evaluate((pane, line) => { pane.scrollTop = line * 20; }, middle);
    const rowsBeside = () => page.evaluate(() => {
      const [input, output] = ['.the-input', '.the-output'].map((selector) => document.querySelector(selector));
      const top = output.getBoundingClientRect().top;
      const rows = [...output.querySelectorAll('.output-line')].filter((row) => {
        const box = row.getBoundingClientRect();
        return box.top >= top && box.bottom <= top + output.clientHeight;
      });
      return {
        scrollTops: [input.scrollTop, output.scrollTop],
        drawn: output.querySelectorAll('.output-line').length,
        // Each row in sight: its line and how far below the pane's top it
        // stands, which is where the input pane draws that line.
        rows: rows.map((row) => ({ line: Number(row.dataset.line), text: row.textContent, y: row.getBoundingClientRect().top - top })),
      };
    });
    const inSight = await waitFor(async () => {
      const seen = await rowsBeside();
      return seen.scrollTops[0] === seen.scrollTops[1] && seen.rows.some((row) => row.line === middle) && seen;
    }, { what: 'the output pane to follow the input pane to the middle of the list' });
    assert.ok(inSight.drawn < 100, `the output pane draws ${inSight.drawn} rows`);
    for (const row of inSight.rows) {
      assert.equal(row.text, before[row.line], `row ${row.line + 1}`);
      assert.equal(Math.floor((row.y + inSight.scrollTops[0] + 10) / 20), row.line, `row ${row.line + 1} stands beside its line`);
    }

    // One line edited in sight, then edited again: the pane shows the new
    // line's translation in its row, the whole output is the command line's,
    // and only the edited line is asked of the program each time (a list as
    // long as the page's cache once sent all its lines again from the second
    // edit on).
    const askedBefore = requested.length;
    const edited = [...lines];
    for (const [name, translation] of [['Caesar', '凯撒尔'], ['Cicero', '奇刻若'], ['Cato', '卡托']]) {
      edited[middle + 1] = name;
      await pasteText(page, edited.join('\n'));
      await waitForOutput(page, commandLineAnswer(edited).output);
      await page.locator(`.output-line[data-line="${middle + 1}"]`).filter({ hasText: translation }).waitFor();
    }
    assert.deepEqual(requested.slice(askedBefore), ['Caesar', 'Cicero', 'Cato']);
    assert.ok(await page.locator('.output-line').count() < 100);
  });

  test('a long list\'s notes come into the page as the reader reaches them, and a filter finds its notes further down', async () => {
    // A note on every line, and one error far down the list.
    const lines = Array.from({ length: 600 }, (_, i) => (i === 450 ? 'Cato x' : 'Roma'));
    await pasteText(page, lines.join('\n'));
    const expected = commandLineAnswer(lines);
    await waitForOutput(page, expected.output);
    const inPage = () => page.locator('.tips .tip-line').count();
    await waitFor(async () => (await inPage()) > 0, { what: 'the first notes' });
    const first = await inPage();
    assert.ok(first < lines.length / 2, `${first} notes of ${lines.length} in the page at once`);

    // Only the errors: the page goes on down the list until it finds one.
    await page.locator('.note-filter').getByText('错误').click();
    await page.locator('.tips .tip-error').waitFor();
    assert.deepEqual(await page.locator('.tips .tip-line').allTextContents(), expected.notes.filter((note) => note.startsWith('Cato')));

    // All of them, scrolled to the end.
    await page.locator('.note-filter').getByText('全部').click();
    assert.deepEqual(await tipLines(page), expected.notes);
  });

  test('selecting all in the output pane and copying takes every line, not only those drawn; so does the copy button', async () => {
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    const lines = distinctNames(300);
    await pasteText(page, lines.join('\n'));
    const expected = commandLineAnswer(lines).output;
    await waitForOutput(page, expected);
    const clipboard = () => page.evaluate(() => navigator.clipboard.readText());

    await page.locator('.the-output').focus();
    await page.keyboard.press('ControlOrMeta+A');
    await page.keyboard.press('ControlOrMeta+C');
    await waitFor(async () => (await clipboard()) === expected, { what: 'the whole output on the clipboard' });

    await page.evaluate(() => navigator.clipboard.writeText(''));
    await page.locator('.copy-output').click();
    await waitFor(async () => (await clipboard()) === expected, { what: 'the copy button to copy the whole output' });
  });

  test('the export is the current lines as CSV in UTF-8 with a byte-order mark, named after the program and the date', async () => {
    await page.clock.setFixedTime(new Date(2026, 11, 15, 10, 30));
    // Notes (two on one line), a refused name holding a comma and quotes, a
    // line a spreadsheet would take for a formula (whose punctuation is
    // noted as left untranslated), a line with nothing to note, and the
    // empty line that a final line break gives.
    const lines = ['Roma', 'Rhion', '"Cato", M.', '=HYPERLINK(x)', 'Rom', ''];
    await pasteText(page, lines.join('\n'));
    await waitForOutput(page, commandLineAnswer(lines).output);

    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('.export-lines').click()]);
    assert.equal(download.suggestedFilename(), '砚舟-2026-12-15.csv');
    const bytes = fs.readFileSync(await download.path());
    const [roma, rhion, cato, formula, rom, empty] =
      await Promise.all(lines.map((line) => translateDirectly(suite.program.url, line)));
    assert.ok(roma.Comment.length === 1 && rhion.Comment.length === 2 && cato.Err !== '' && cato.Comment === null &&
      formula.Translated.startsWith('=') && formula.Comment.length === 1 &&
      rom.Comment === null && empty.Translated === '' && empty.Err === '' && empty.Comment === null,
    'the lines are as this test needs them');
    const rows = [
      '"原名","译名","错误","提示"',
      `"Roma","若玛","","${roma.Comment[0]}"`,
      `"Rhion","${rhion.Translated}","","${rhion.Comment[0]}\n${rhion.Comment[1]}"`,
      `"""Cato"", M.","","${cato.Err}",""`,
      `"'=HYPERLINK(x)","'${formula.Translated}","","${formula.Comment.join('\n')}"`,
      '"Rom","若姆","",""',
      '"","","",""',
    ];
    assert.deepEqual(bytes, Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(rows.map((row) => `${row}\r\n`).join(''))]));
  });
});
