// Typing into the input pane: the translations line for line, the notes,
// and which lines the page asks the server for.
import assert from 'node:assert/strict';
import { beforeEach, afterEach, describe, test } from 'node:test';
import {
  INPUT_BOX, closeCheckedPage, inputText, notesOf, openRecordedPage, outputText, pasteText, programAndBrowser,
  startServer, tipLines, translateDirectly, waitFor, waitForOutput, watchOutputs,
} from './harness.mjs';

describe('translation pass', () => {
  const suite = programAndBrowser(startServer);
  let page;
  let requested;
  beforeEach(async () => ({ page, requested } = await openRecordedPage(suite)));
  afterEach(() => closeCheckedPage(page));

  // The page's panes must agree with what the server answers for each line.
  async function expectPanesFor(lines) {
    const records = [];
    for (const line of lines) records.push(await translateDirectly(suite.program.url, line));
    await waitForOutput(page, records.map((record) => record.Translated).join('\n'));
    assert.deepEqual(await tipLines(page), records.flatMap(notesOf));
    return records;
  }

  test('a typed name shows its translation and its old-name note', async () => {
    await page.locator(INPUT_BOX).pressSequentially('Roma');
    await waitForOutput(page, '若玛');
    const tips = await tipLines(page);
    assert.equal(tips.length, 1);
    assert.match(tips[0], /^Roma: .*罗马/);
  });

  test('several lines are translated line for line, notes in line order', async () => {
    const lines = ['Roma', 'Rom', 'Caesar', 'Ἀθῆναι', 'Cicero'];
    await page.locator(INPUT_BOX).fill(lines.join('\n'));
    const records = await expectPanesFor(lines);
    assert.equal((await outputText(page)).split('\n')[1], '若姆');
    assert.ok(records.every((record) => record.Translated !== ''), 'every sample line is translatable');
  });

  test('a refused line shows an empty output line and its message as a note', async () => {
    const lines = ['Roma', 'Marcus Tullius', 'Rom'];
    await page.locator(INPUT_BOX).fill(lines.join('\n'));
    const records = await expectPanesFor(lines);
    const refused = records[1];
    assert.notEqual(refused.Err, '', 'the server refuses a word with a space');
    assert.equal((await outputText(page)).split('\n')[1], '');
    assert.ok((await tipLines(page)).includes(`Marcus␣Tullius (U+0020): ${refused.Err}`));
  });

  test('two identical lines are asked for once and their note shows twice', async () => {
    await page.locator(INPUT_BOX).fill('Roma\nRoma');
    await waitForOutput(page, '若玛\n若玛');
    const tips = await tipLines(page);
    assert.equal(tips.length, 2);
    assert.equal(tips[0], tips[1]);
    assert.deepEqual(requested, ['Roma']);
  });

  // The cache is keyed by each line exactly as typed: "Roma " is refused (the
  // space is screened) and must not answer for "Roma", nor "Roma" for it.
  for (const [first, second] of [['Roma ', 'Roma'], ['Roma', 'Roma ']]) {
    test(`a line typed with a trailing space and without it keep their own answers (${JSON.stringify(first)} first)`, async () => {
      const input = page.locator(INPUT_BOX);
      await input.fill(first);
      await expectPanesFor([first]);
      await input.fill(`${first}\n${second}`);
      await expectPanesFor([first, second]);
      // From the cache alone.
      await input.fill(`${second}\n${first}`);
      const [shown] = await expectPanesFor([second, first]);
      assert.deepEqual(requested, [first, second]);
      assert.equal((await outputText(page)).split('\n')[second === 'Roma' ? 0 : 1], '若玛');
      assert.equal(shown.Word, second);
    });
  }

  test('a final line break gives a final empty output line, asked for once as the empty word', async () => {
    await page.locator(INPUT_BOX).fill('Rom\n');
    await expectPanesFor(['Rom', '']);
    assert.ok((await outputText(page)).startsWith('若姆\n'));
    assert.deepEqual(requested, ['Rom', '']);
  });

  test('typing Roma letter by letter asks four times; deleting back to Rom asks nothing', async () => {
    const input = page.locator(INPUT_BOX);
    await input.pressSequentially('Roma', { delay: 30 });
    await waitForOutput(page, '若玛');
    assert.deepEqual(requested, ['R', 'Ro', 'Rom', 'Roma']);

    await input.press('Backspace');
    // The pass sends any request before it writes the output, so once the
    // output shows Rom every request of that pass has been seen.
    await waitForOutput(page, '若姆');
    assert.deepEqual(requested, ['R', 'Ro', 'Rom', 'Roma']);
    assert.deepEqual(await tipLines(page), []);
  });

  // The pane is an editor, not a text area: its keys must still do what a
  // text area's do.
  test('Enter breaks the line and nothing more; undo and redo bring the lists back, and their output', async () => {
    const input = page.locator(INPUT_BOX);
    await input.pressSequentially('  Roma');
    await input.press('Enter');
    await input.pressSequentially('Rom');
    await expectPanesFor(['  Roma', 'Rom']);
    assert.equal(await inputText(page), '  Roma\nRom');

    await input.press('Control+a');
    await page.keyboard.insertText('Caesar');
    await expectPanesFor(['Caesar']);
    await input.press('Control+z');
    await waitFor(async () => (await inputText(page)) === '  Roma\nRom', { what: 'the list before the paste' });
    await expectPanesFor(['  Roma', 'Rom']);
    // As a keyboard sends it: Shift makes the key Z.
    await input.press('Control+Shift+Z');
    await expectPanesFor(['Caesar']);
    assert.equal(await inputText(page), 'Caesar');
  });

  test('text with a line break put in by the browser, at the end of a scrolled list, joins no lines', async () => {
    const lines = Array.from({ length: 400 }, (_, k) => (k % 2 ? 'Roma' : 'Rom'));
    await pasteText(page, lines.join('\n'));
    await waitForOutput(page, lines.map((line) => (line === 'Roma' ? '若玛' : '若姆')).join('\n'));
    await page.locator(INPUT_BOX).press('Control+End');
    await page.keyboard.insertText('\nCaesar');
    assert.deepEqual((await inputText(page)).split('\n'), [...lines, 'Caesar']);
    await waitForOutput(page, [...lines.map((line) => (line === 'Roma' ? '若玛' : '若姆')), '凯撒尔'].join('\n'));
  });

  test('a pass that finishes late leaves the newer pass\'s output alone', async () => {
    let releaseSlowAnswer;
    const slowAnswerHeld = new Promise((resolve) => { releaseSlowAnswer = resolve; });
    await page.route('**/translate-all', async (route) => {
      if (!route.request().postDataJSON().Words.includes('Roma')) return route.continue();
      const answer = await route.fetch();
      await slowAnswerHeld;
      await route.fulfill({ response: answer });
    });

    const input = page.locator(INPUT_BOX);
    await input.fill('Roma');
    await waitFor(() => requested.includes('Roma'), { what: 'the request for Roma' });
    await input.fill('Rom');
    await waitForOutput(page, '若姆');

    // Every value the output takes from here on, as it is set.
    await watchOutputs(page);
    releaseSlowAnswer();
    // This pass waits for the same slow answer as the stale one and so runs
    // after it: once its output shows, the stale pass has ended.
    await input.fill('Roma\nRom');
    await waitForOutput(page, '若玛\n若姆');
    assert.deepEqual(await page.evaluate(() => window.outputsSeen), ['若玛\n若姆']);
    assert.deepEqual(requested, ['Roma', 'Rom']);
  });
});
