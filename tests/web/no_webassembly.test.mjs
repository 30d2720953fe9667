// A browser that cannot run WebAssembly (here Chromium without its JIT, as
// in hardened set-ups, which takes WebAssembly away)
// must say so on the page rather than stay blank.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchBrowser, LONG_WAIT_MS } from '../browser/harness.mjs';
import { serveSite } from './site.mjs';

let site;
let browser;
before(async () => {
  site = await serveSite();
  browser = await launchBrowser(['--js-flags=--jitless']);
});
after(async () => {
  await browser?.close();
  await site?.stop();
});

test('without WebAssembly the page says that the browser cannot run it', async () => {
  const page = await browser.newPage();
  await page.goto(site.url);
  assert.equal(await page.evaluate(() => typeof WebAssembly), 'undefined');
  const notice = page.locator('.start-failure');
  await notice.waitFor({ timeout: LONG_WAIT_MS });
  assert.match(await notice.textContent(), /不能运行 WebAssembly/);
  assert.ok(await notice.isVisible());
  assert.equal(await page.locator('#app').count(), 0, 'the application is gone');
});
