// A desktop start whose page is shown only in a frame of another site: the
// frame headers refuse it, and a page framed in spite of them (a browser
// that ignores the headers, here one whose answers are stripped of them)
// feeds no watchdog, for only a top window does. So the program ends by
// itself as if no page had come.
import assert from 'node:assert/strict';
import http from 'node:http';
import { after, before, describe, test } from 'node:test';
import { programAndBrowser, startDesktop } from './harness.mjs';

// The program's own time rules: it gives up 15 s after start when no page
// has connected; it looks every 2 s.
const NO_PAGE_LIMIT_MS = 15_000;
const TICK_MS = 2_000;
// Allowance for a loaded machine.
const EXIT_SLACK_MS = 10_000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Another origin on the loopback address: a page that is one small frame of
// the program's page.
async function framingSite(framedUrl) {
  const server = http.createServer((req, res) => {
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    res.end(`<!doctype html><title>elsewhere</title><iframe src="${framedUrl}" width="400" height="300"></iframe>`);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((resolve) => server.close(resolve)) };
}

// The one frame of `page` that is not its main frame.
function childFrame(page) {
  const frames = page.frames().filter((frame) => frame !== page.mainFrame());
  assert.equal(frames.length, 1);
  return frames[0];
}

describe('a page framed by another site', () => {
  const suite = programAndBrowser(startDesktop);
  let site;
  before(async () => { site = await framingSite(suite.program.url); });
  after(async () => { await site?.close(); });

  test('is refused, feeds no watchdog when let in, and the program ends by itself', async (t) => {
    const programOrigin = new URL(suite.program.url).origin;
    const fromProgram = (url) => new URL(url).origin === programOrigin;
    const feeding = [];
    const watch = (page) => page.on('websocket', (socket) => feeding.push(socket.url()));

    const refused = await suite.browser.newPage();
    watch(refused);
    const framedAnswer = refused.waitForResponse((res) => fromProgram(res.url()) && res.request().resourceType() === 'document');
    await refused.goto(site.url);
    const headers = (await framedAnswer).headers();
    assert.equal(headers['x-frame-options'], 'DENY');
    assert.match(headers['content-security-policy'], /frame-ancestors 'none'/);

    // A browser that did not heed the headers: the same answers without them.
    const letIn = await suite.browser.newPage();
    watch(letIn);
    await letIn.route((url) => fromProgram(url.href), async (route) => {
      const response = await route.fetch();
      const headersLeft = { ...response.headers() };
      delete headersLeft['x-frame-options'];
      delete headersLeft['content-security-policy'];
      await route.fulfill({ response, headers: headersLeft });
    });
    await letIn.goto(site.url);
    // The framed page works: it has asked the program for its version.
    await childFrame(letIn).locator('.version').filter({ hasText: /\S/ }).waitFor();
    assert.equal(await childFrame(refused).locator('.version').count(), 0, 'the refused frame shows the page');

    const { code, signal, at } = await Promise.race([
      suite.program.process.exited,
      sleep(Math.max(0, suite.program.process.startedAt + NO_PAGE_LIMIT_MS + TICK_MS + EXIT_SLACK_MS - Date.now()))
        .then(() => ({ code: 'still running' })),
    ]);
    assert.equal(signal, null);
    assert.equal(code, 0, 'the framed pages kept the program alive');
    assert.deepEqual(feeding, [], 'a framed page opened the page socket');
    t.diagnostic(`the program ended ${at - suite.program.process.startedAt} ms after its start, with both frames open`);
  });
});
