// The version line and the download link, with the update check answered by
// a stand-in release site on the loopback address.
import assert from 'node:assert/strict';
import http from 'node:http';
import {
  after, afterEach, before, beforeEach, describe, test,
} from 'node:test';
import {
  launchBrowser, openPage, startServer, updateCheckBinary, waitFor,
} from './harness.mjs';

const RUNNING_VERSION = 'v1.1（公开测试版）';

async function postJson(serverUrl, route) {
  const answer = await fetch(new URL(route, serverUrl), { method: 'POST' });
  return answer.json();
}

// Waits until the page has taken the update check's answer (the block is
// busy until then), then reports what the version block shows.
async function versionBlock(page) {
  await page.locator('.version[aria-busy=false]').waitFor();
  const block = page.locator('.version');
  const links = await block.locator('a').evaluateAll((anchors) => anchors.map((a) => ({
    text: a.textContent, href: a.getAttribute('href'), target: a.getAttribute('target'),
  })));
  return { text: (await block.textContent()).trim(), links };
}

describe('version line', () => {
  let browser;
  before(async () => { browser = await launchBrowser(); });
  after(async () => { await browser?.close(); });

  test('shows the running version and no link when the update check fails', async () => {
    const server = await startServer();
    try {
      // The program cannot reach its release site from here.
      assert.equal((await postJson(server.url, 'latest')).Latest, 'unknown');
      const page = await openPage(browser, server.url);
      assert.deepEqual(await versionBlock(page), { text: RUNNING_VERSION, links: [] });
      await page.close();
    } finally {
      await server.stop();
    }
  });

  describe('against a stand-in release site', () => {
    const { binary, versionUrl } = updateCheckBinary();
    let published = null;  // what the site serves; null: the site is down
    let site;
    let server;

    async function startSite() {
      site = http.createServer((request, response) => {
        if (request.url !== versionUrl.pathname) { response.statusCode = 404; response.end(); return; }
        response.setHeader('Content-Type', 'text/plain; charset=utf-8');
        response.end(published);
      });
      await new Promise((resolve, reject) => {
        site.once('error', reject);
        site.listen(Number(versionUrl.port), versionUrl.hostname, resolve);
      });
    }

    // The program asks the site once in ten minutes and answers from that
    // meanwhile, so each case needs a run of its own.
    before(startSite);
    beforeEach(async () => { server = await startServer(binary); });
    afterEach(async () => { await server?.stop(); server = null; });
    after(async () => {
      await new Promise((resolve) => (site?.listening ? site.close(resolve) : resolve()));
    });

    const cases = [
      { name: 'a different version shows the link', served: 'v1.2（公开测试版）\n', shows: true },
      { name: 'the running version with a final line break shows none', served: `${RUNNING_VERSION}\n`, shows: false },
      { name: 'the running version between spaces shows none', served: ` ${RUNNING_VERSION} \r\n`, shows: false },
      { name: 'the running version exactly shows none', served: RUNNING_VERSION, shows: false },
      { name: 'a page that is not a version shows none', served: '<!DOCTYPE html><title>Oops</title>', shows: false },
    ];
    for (const { name, served, shows } of cases) {
      test(name, async () => {
        published = served;
        const latest = await postJson(server.url, 'latest');
        assert.equal(latest.Latest, served, 'the program hands the file on unchanged');
        const page = await openPage(browser, server.url);
        const block = await versionBlock(page);
        assert.equal(block.text, shows ? `${RUNNING_VERSION}\u00a0下载新版本` : RUNNING_VERSION);
        assert.deepEqual(block.links, shows ? [{ text: '下载新版本', href: latest.ReleaseURL, target: '_blank' }] : []);
        await page.close();
      });
    }

    test('a release site that is down answers "unknown" and shows no link', async () => {
      await new Promise((resolve) => site.close(resolve));
      assert.equal((await postJson(server.url, 'latest')).Latest, 'unknown');
      const page = await openPage(browser, server.url);
      assert.deepEqual((await versionBlock(page)).links, []);
      await page.close();
    });
  });
});
