// A desktop start: the open page keeps the program alive through its
// websocket, a reload does not end it, a socket the server closes is opened
// again, and closing the page ends the program.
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

describe('the page socket', () => {
  const suite = programAndBrowser(startDesktop);

  test('is opened again when the server closes it, and the program goes on', async (t) => {
    const page = await suite.browser.newPage();
    // Keeps the page's sockets within reach, to make the server close one.
    await page.addInitScript(() => {
      const Native = window.WebSocket;
      window.pageSockets = [];
      window.closeCodes = [];
      window.WebSocket = class extends Native {
        constructor(...args) {
          super(...args);
          window.pageSockets.push(this);
          this.addEventListener('close', (event) => window.closeCodes.push(event.code));
        }
      };
    });
    await page.goto(suite.program.url);
    const openSockets = () => page.evaluate(() => window.pageSockets.filter((s) => s.readyState === WebSocket.OPEN).length);
    await waitFor(async () => (await openSockets()) === 1, { what: 'the page socket to open' });

    // Past the server's bound on a message, the server closes the socket.
    const closing = Date.now();
    await page.evaluate(() => window.pageSockets[0].send('O'.repeat(300)));
    await waitFor(() => page.evaluate(() => window.closeCodes.length === 1), { what: 'the server to close the socket' });
    assert.deepEqual(await page.evaluate(() => window.closeCodes), [1009]);
    await waitFor(async () => (await openSockets()) === 1, { what: 'the page to open its socket again' });
    t.diagnostic(`the page's socket was open again ${Date.now() - closing} ms after the server closed it`);

    // Longer than the grace and one more look.
    await sleep(GRACE_MS + 2 * TICK_MS);
    assert.ok(isRunning(suite.program.process), 'the program ended while its page was open');
    assert.equal(await openSockets(), 1, 'the page has no socket open');
    await page.close();
  });
});
