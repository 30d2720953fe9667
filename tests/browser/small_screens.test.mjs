// The page on a phone and on a tablet held upright, with touch: below the
// width of the three columns the page is one column in which each pane is
// wide enough to read a name, each output row shows its name with its
// translation, nothing scrolls sideways, and a tap on an output line opens
// its explanation in sight beneath the line, which a visible button closes.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { INPUT_BOX, closeCheckedPage, programAndBrowser, startServer, translateDirectly, waitFor, waitForOutput } from './harness.mjs';
import { PHONE, TABLET, narrowProblems, openTouchPage, screenshot, tapOutputLine } from './touch_screens.mjs';

const LINES = ['Roma', 'Ἀρχίλοχος', 'Marcus Tullius', 'Σωκράτης', 'Archimedes'];

describe('small screens', () => {
  const suite = programAndBrowser(startServer);

  async function expectedOutput() {
    const records = [];
    for (const line of LINES) records.push(await translateDirectly(suite.program.url, line));
    return records.map((record) => record.Translated).join('\n');
  }

  test('on a phone the page is one column: panes a name wide, one above the other, nothing sideways', async () => {
    const page = await openTouchPage(suite.browser, suite.program.url, PHONE);
    await page.locator(INPUT_BOX).fill(LINES.join('\n'));
    await waitForOutput(page, await expectedOutput());
    assert.deepEqual(await narrowProblems(page), []);

    const box = async (selector) => page.locator(selector).boundingBox();
    const [input, output, tips, usage] = [await box('.the-input'), await box('.the-output'), await box('.tips'), await box('.usage')];
    assert.ok(input.y + input.height <= output.y, 'the output pane is under the input pane');
    assert.ok(output.y + output.height <= tips.y, 'the notes are under the output pane');
    assert.ok(tips.y + tips.height <= usage.y, 'the usage notes come last');

    // The usage notes are folded under a heading that opens them.
    const toggle = page.locator('.usage-toggle');
    assert.equal(await page.locator('#usage-notes').isVisible(), false);
    assert.equal(await toggle.getAttribute('aria-expanded'), 'false');
    await toggle.tap();
    assert.equal(await page.locator('#usage-notes').isVisible(), true);
    assert.equal(await toggle.getAttribute('aria-expanded'), 'true');
    await screenshot(page, 'zentok-phone.png');
    await closeCheckedPage(page);
  });

  test('on a phone each output row shows its name and then its translation, and follows the edits', async () => {
    const page = await openTouchPage(suite.browser, suite.program.url, PHONE);
    await page.locator(INPUT_BOX).fill(LINES.join('\n'));
    const expected = await expectedOutput();
    await waitForOutput(page, expected);
    const pairs = () => page.locator('.the-output .output-line').evaluateAll((rows) => rows.map((row) =>
      [row.querySelector('.output-name').textContent, row.querySelector('.output-text').textContent]));
    assert.deepEqual(await pairs(), LINES.map((line, index) => [line, expected.split('\n')[index]]));
    assert.deepEqual(await narrowProblems(page), []);
    await screenshot(page, 'zentok-phone-pairs.png');

    // A name typed into the list stands with its translation, in its place.
    await page.locator(INPUT_BOX).fill(['Caesar', ...LINES].join('\n'));
    await waitForOutput(page, `凯撒尔\n${expected}`);
    assert.deepEqual((await pairs())[0], ['Caesar', '凯撒尔']);
    assert.deepEqual((await pairs()).slice(1), LINES.map((line, index) => [line, expected.split('\n')[index]]));
    await closeCheckedPage(page);
  });

  test('stacked, each pane scrolls alone', async () => {
    const page = await openTouchPage(suite.browser, suite.program.url, PHONE);
    await page.locator(INPUT_BOX).fill(Array.from({ length: 40 }, () => 'Roma').join('\n'));
    await waitForOutput(page, Array.from({ length: 40 }, () => '若玛').join('\n'));
    await page.evaluate(() => { document.querySelector('.the-input').scrollTop = 0; });
    await page.locator('.the-output').evaluate((pane) => { pane.scrollTop = 200; });
    await waitFor(() => page.locator('.the-output').evaluate((pane) => pane.scrollTop === 200));
    // A scroll event has had every chance to reach the input pane.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    assert.equal(await page.locator('.the-input').evaluate((pane) => pane.scrollTop), 0);
    await closeCheckedPage(page);
  });

  test('a tap on an output line opens its explanation, as wide as the screen, and a button closes it', async () => {
    const page = await openTouchPage(suite.browser, suite.program.url, PHONE);
    await page.locator(INPUT_BOX).fill(LINES.join('\n'));
    await waitForOutput(page, await expectedOutput());
    await tapOutputLine(page, 4);
    await waitFor(async () => (await page.locator('.explain-panel .explain-input').textContent().catch(() => '')) === 'Archimedes',
      { what: 'the panel to explain Archimedes' });
    const panel = await page.locator('.explain-panel').boundingBox();
    assert.ok(panel.x >= 0 && panel.x + panel.width <= PHONE.width, `the panel spans ${panel.x} to ${panel.x + panel.width}`);
    // Opened below the panes, the page brings it into sight, with the line
    // it explains, highlighted, in sight above it.
    assert.ok(panel.y >= 0 && panel.y < PHONE.height * 0.7, `the panel starts at ${panel.y} in a window ${PHONE.height} px tall`);
    const line = page.locator('.output-line-explained');
    assert.equal(await line.locator('.output-name').textContent(), 'Archimedes');
    const row = await line.boundingBox();
    assert.ok(row.y >= 0 && row.y + row.height <= panel.y,
      `the line explained stands at ${row.y} to ${row.y + row.height}, the panel at ${panel.y}`);
    assert.deepEqual(await narrowProblems(page), []);
    const close = page.locator('.explain-close');
    assert.ok(await close.isVisible());
    await screenshot(page, 'zentok-phone-explanation.png');
    await close.tap();
    assert.equal(await page.locator('.explain-panel').count(), 0);
    await closeCheckedPage(page);
  });

  test('on a tablet held upright the panes stand side by side and nothing scrolls sideways', async () => {
    const page = await openTouchPage(suite.browser, suite.program.url, TABLET);
    await page.locator(INPUT_BOX).fill(LINES.join('\n'));
    await waitForOutput(page, await expectedOutput());
    const [input, output] = [await page.locator('.the-input').boundingBox(), await page.locator('.the-output').boundingBox()];
    assert.ok(input.x + input.width <= output.x && Math.abs(input.y - output.y) < 1, 'side by side');
    assert.equal(await page.evaluate(() => document.body.scrollWidth <= document.documentElement.clientWidth), true);
    await tapOutputLine(page, 1);
    await waitFor(async () => (await page.locator('.explain-panel .explain-input').textContent().catch(() => '')) === 'Ἀρχίλοχος',
      { what: 'the panel to explain the tapped line' });
    await screenshot(page, 'zentok-tablet.png');
    await closeCheckedPage(page);
  });
});
