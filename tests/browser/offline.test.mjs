// The page opened straight from disk, with no server behind it: it falls
// back to its echoing stand-in and opens no websocket.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { bundlePage } from '../../web/bundle.mjs';
import { INPUT_BOX, launchBrowser, tipLines, waitFor, waitForOutput } from './harness.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(import.meta.url);
const packageDir = (name) => path.dirname(require.resolve(`${name}/package.json`));

// The page's own files and the two libraries, laid out as the program serves them.
async function layOutPage(dir) {
  for (const name of ['index.html', 'style.css', 'logo.png', 'wasm_exec.js', 'zentok-web-wasm.js']) {
    fs.copyFileSync(path.join(repo, 'web', name), path.join(dir, name));
  }
  fs.writeFileSync(path.join(dir, 'script.js'), await bundlePage());
  const libraries = [
    [path.join(packageDir('vue'), 'dist/vue.global.js'), '3rd/vue/vue.global.js'],
    [path.join(packageDir('element-plus'), 'dist/index.full.js'), '3rd/element-plus/index.full.js'],
    [path.join(packageDir('element-plus'), 'dist/index.css'), '3rd/element-plus/index.css'],
  ];
  for (const [from, to] of libraries) {
    fs.mkdirSync(path.dirname(path.join(dir, to)), { recursive: true });
    fs.copyFileSync(from, path.join(dir, to));
  }
}

describe('page opened from a file', () => {
  let dir;
  let browser;
  before(async () => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zentok-page-'));
    await layOutPage(dir);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    if (dir) fs.rmSync(dir, { recursive: true, force: true });
  });

  test('uses the echoing stand-in: upper-cased lines, version DUMMY, no link, no websocket', async () => {
    const page = await browser.newPage();
    const sockets = [];
    page.on('websocket', (socket) => sockets.push(socket.url()));
    const logged = [];
    page.on('console', (message) => logged.push(message.text()));
    await page.goto(pathToFileURL(path.join(dir, 'index.html')).href);
    await page.locator('.version').filter({ hasText: /\S/ }).waitFor();
    await waitFor(() => logged.includes('platform: dummy'), { what: 'the platform to be logged' });

    assert.equal((await page.locator('.version').textContent()).trim(), 'DUMMY');
    assert.equal(await page.locator('.version a').count(), 0);

    const typed = 'Roma\nἈθῆναι\n';
    await page.locator(INPUT_BOX).fill(typed);
    await waitForOutput(page, typed.toUpperCase());
    assert.deepEqual(await tipLines(page), []);
    assert.deepEqual(sockets, []);
    await page.close();
  });
});
