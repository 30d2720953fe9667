// A desktop start: the open page keeps the program alive through its
// websocket, a reload does not end it, and closing the page does.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { isRunning, openPage, programAndBrowser, startDesktop, waitFor } from './harness.mjs';

// The program's own time rules: it gives up 15 s after start when no page
// has connected, and 3 s after the last page has gone; it looks every 2 s.
const NO_PAGE_LIMIT_MS = 15_000;
const GRACE_MS = 3_000;
const TICK_MS = 2_000;
// Allowance for a loaded machine on top of the nominal 3 to 5 seconds.
const EXIT_SLACK_MS = 5_000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

describe('watchdog', () => {
  const suite = programAndBrowser(startDesktop);

  test('the open page keeps the program alive, a reload too, and closing it ends the program', async (t) => {
    assert.match(suite.program.url, /^http:\/\/127\.0\.0\.1:\d+$/);
    const page = await openPage(suite.browser, suite.program.url);
    assert.equal(await page.evaluate(() => document.title), '砚舟');

    // Past the moment a program without a page would have ended.
    await sleep(Math.max(0, suite.program.process.startedAt + NO_PAGE_LIMIT_MS + 2 * TICK_MS - Date.now()));
    assert.ok(isRunning(suite.program.process), 'the program ended while its page was open');

    await page.reload();
    await page.locator('.version').filter({ hasText: /\S/ }).waitFor();
    // Longer than the grace and one more look.
    await sleep(GRACE_MS + 2 * TICK_MS);
    assert.ok(isRunning(suite.program.process), 'the program ended after a reload');

    const closing = Date.now();
    await page.close();
    const { code, signal, at } = await Promise.race([
      suite.program.process.exited,
      sleep(GRACE_MS + TICK_MS + EXIT_SLACK_MS).then(() => ({ code: 'still running' })),
    ]);
    assert.equal(signal, null);
    assert.equal(code, 0);
    const tookMs = at - closing;
    assert.ok(tookMs >= GRACE_MS, `exited ${tookMs} ms after the page closed, within the grace`);
    t.diagnostic(`the program exited ${tookMs} ms after its page closed`);
  });
});
