// The page's essentials in Firefox (Debian's firefox-esr, driven over
// WebDriver BiDi): translation and notes, the explanation panel, the export,
// and the watchdog's messages that keep the desktop program alive.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import puppeteer from 'puppeteer-core';
import { INPUT_BOX, LONG_WAIT_MS, isRunning, notesOf, startDesktop, startServer, translateDirectly } from './harness.mjs';

export const FIREFOX = process.env.ZENTOK_FIREFOX || '/usr/bin/firefox-esr';

function launchFirefox() {
  // puppeteer gives every launch a fresh, temporary profile.
  return puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true });
}

// Each page in a context of its own, as in the Chromium suites: the list one
// page keeps in the browser's storage must not come back in the next.
async function openFirefoxPage(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.ownContext = context;
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error));
  await page.goto(url);
  await page.waitForFunction(() => /\S/.test(document.querySelector('.version')?.textContent ?? ''), { timeout: LONG_WAIT_MS });
  return page;
}

async function closeFirefoxPage(page) {
  assert.deepEqual(page.errors, [], 'the page threw');
  await page.ownContext.close();
}

function waitForFirefoxOutput(page, expected) {
  return page.waitForFunction((text) => document.querySelector('.the-output').value === text, { timeout: LONG_WAIT_MS }, expected);
}

function tips(page) {
  return page.$$eval('.tips .tip-line', (lines) => lines.map((line) => line.textContent));
}

async function recordsOf(url, lines) {
  const records = [];
  for (const line of lines) records.push(await translateDirectly(url, line));
  return records;
}

describe('in Firefox', () => {
  let program;
  let browser;
  before(async () => {
    program = await startServer();
    browser = await launchFirefox();
  });
  after(async () => {
    await browser?.close();
    await program?.stop();
  });

  test('typed lines come out line for line, with their notes', async () => {
    const page = await openFirefoxPage(browser, program.url);
    await page.type(INPUT_BOX, 'Roma');
    await waitForFirefoxOutput(page, '若玛');
    const lines = ['Roma', 'Marcus Tullius', 'Ἀθῆναι', 'Archimedes'];
    await page.$eval('.the-input', (pane, text) => { pane.value = text; }, lines.join('\n'));
    const records = await recordsOf(program.url, lines);
    await waitForFirefoxOutput(page, records.map((record) => record.Translated).join('\n'));
    assert.deepEqual(await tips(page), records.flatMap(notesOf));
    await closeFirefoxPage(page);
  });

  test('a clicked output line opens its explanation; the arrows move it, Escape closes it', async () => {
    const page = await openFirefoxPage(browser, program.url);
    await page.type(INPUT_BOX, 'Roma\nArchimedes');
    await waitForFirefoxOutput(page, '若玛\n阿尔奇美得斯');
    const pane = await page.$('.the-output');
    await pane.click({ offset: { x: 12, y: 4 + 20 + 10 } });
    const explained = (word) => page.waitForFunction((text) => document.querySelector('.explain-panel .explain-input')?.textContent === text,
      { timeout: LONG_WAIT_MS }, word);
    await explained('Archimedes');
    assert.equal(await page.$eval('.explain-panel .block-title', (title) => title.textContent), '第 2 行的转写过程');
    assert.equal(await page.$$eval('.explain-stage', (stages) => stages.length), 9);
    assert.match(await page.$eval('.explain-panel', (panel) => panel.textContent), /latin\.txt:\d+ch → c/);
    await page.keyboard.press('ArrowUp');
    await explained('Roma');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.querySelector('.explain-panel') === null, { timeout: LONG_WAIT_MS });
    await closeFirefoxPage(page);
  });

  test('the export is the lines as CSV with a byte-order mark', async () => {
    const page = await openFirefoxPage(browser, program.url);
    await page.type(INPUT_BOX, 'Roma\nRom');
    await waitForFirefoxOutput(page, '若玛\n若姆');
    // The file as the page hands it to the browser's download.
    await page.evaluate(() => {
      window.exported = new Promise((resolve) => {
        HTMLAnchorElement.prototype.click = function () {
          fetch(this.href).then((answer) => answer.arrayBuffer())
            .then((bytes) => resolve({ name: this.download, bytes: [...new Uint8Array(bytes)] }));
        };
      });
    });
    await page.click('.export-lines');
    const { name, bytes } = await page.evaluate(() => window.exported);
    assert.match(name, /^砚舟-\d{4}-\d{2}-\d{2}\.csv$/);
    const text = Buffer.from(bytes).toString('utf8');
    const roma = (await translateDirectly(program.url, 'Roma')).Comment.join('\n');
    assert.equal(text, `\ufeff"原名","译名","错误","提示"\r\n"Roma","若玛","","${roma}"\r\n"Rom","若姆","",""\r\n`);
    await closeFirefoxPage(page);
  });
});

describe('the watchdog with a page in Firefox', () => {
  const NO_PAGE_LIMIT_MS = 15_000;
  const TICK_MS = 2_000;
  const GRACE_MS = 3_000;
  const EXIT_SLACK_MS = 5_000;
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  test('the page\'s messages keep the program alive, and closing the page ends it', async () => {
    // Firefox first: a program left 15 s without a page ends itself, and a
    // loaded machine may take that long to start a browser.
    const browser = await launchFirefox();
    const program = await startDesktop();
    try {
      const page = await openFirefoxPage(browser, program.url);
      await sleep(Math.max(0, program.process.startedAt + NO_PAGE_LIMIT_MS + 2 * TICK_MS - Date.now()));
      assert.ok(isRunning(program.process), 'the program ended while its page was open in Firefox');
      await closeFirefoxPage(page);
      const { code } = await Promise.race([
        program.process.exited,
        sleep(GRACE_MS + TICK_MS + EXIT_SLACK_MS).then(() => ({ code: 'still running' })),
      ]);
      assert.equal(code, 0);
    } finally {
      await browser.close();
      await program.stop();
    }
  });
});
