// The browser-only site in Chromium: the page runs the engine's WebAssembly
// module itself and must answer and explain exactly as the desktop program does.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, afterEach, before, beforeEach, describe, test } from 'node:test';
import { clickOutputLine, expectedPanel, shownPanel, waitForPanelOf } from '../browser/explain_panel.mjs';
import { INPUT_BOX, LONG_WAIT_MS, launchBrowser, notesOf, tipLines, waitForOutput } from '../browser/harness.mjs';
import { PHONE, TABLET, narrowProblems, openTouchPage, screenshot, tapOutputLine } from '../browser/touch_screens.mjs';
import { benchmarkNames, moduleRecordTexts, nativeRecordTexts, repo, serveSite } from './site.mjs';

describe('the site served by a static file server', () => {
  let site;
  let browser;
  let page;
  let consoleLines;
  before(async () => {
    site = await serveSite();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await site?.stop();
  });
  // The page's console from its first line on, for the platform it names.
  beforeEach(async () => {
    page = await browser.newPage();
    consoleLines = [];
    page.errors = [];
    page.on('console', (message) => consoleLines.push(message.text()));
    page.on('pageerror', (error) => page.errors.push(error));
    await page.goto(site.url);
    await page.locator('.version').filter({ hasText: /\S/ }).waitFor({ timeout: LONG_WAIT_MS });
  });
  afterEach(async () => {
    assert.deepEqual(page.errors, [], 'the page threw');
    await page.close();
  });

  test('the page picks the web platform and shows the version with no download link', async () => {
    assert.ok(consoleLines.includes('platform: web'), `the console reads ${JSON.stringify(consoleLines)}`);
    assert.equal(await page.evaluate(() => typeof globalThis.__translate), 'function');
    assert.equal(await page.locator('.version').textContent(), 'v1.1（公开测试版）\u00a0');
    await page.locator('.version[aria-busy=false]').waitFor();
    assert.equal(await page.locator('.version a').count(), 0);
  });

  // The site carries only the Element Plus components the page's templates
  // name; one left out would show as a bare <el-…> element, with no error.
  test('every Element Plus component the page names is installed and renders', async () => {
    const modules = fs.readdirSync(path.join(repo, 'web/src')).map((name) => `web/src/${name}`);
    const tags = new Set(['web/index.html', ...modules]
      .flatMap((file) => [...fs.readFileSync(path.join(repo, file), 'utf8').matchAll(/<(el-[a-z-]+)/g)].map((found) => found[1])));
    assert.ok(tags.has('el-button') && tags.has('el-progress'), `the page names ${[...tags]}`);
    // What the site's bundle of Element Plus holds, as its note says.
    const note = await (await fetch(new URL('3rd/element-plus/download.txt', site.url))).text();
    const installed = note.match(/\(([^)]*)\)/)[1].split(', ');
    for (const tag of tags) {
      const name = tag.replace(/(^|-)([a-z])/g, (_, dash, letter) => letter.toUpperCase());
      assert.ok(installed.includes(name), `${name} (<${tag}>) is not installed: ${installed}`);
    }
    assert.equal(await page.locator('#app *').evaluateAll((elements) => elements.filter((e) => e.localName.startsWith('el-')).length), 0);
    assert.equal(await page.locator('button.el-button.export-lines').textContent(), '导出为表格（CSV）');
  });

  test('typed lines come out as the desktop program translates them, notes included', async () => {
    const lines = ['Roma', 'Rom', 'Marcus Tullius', 'Ἀθῆναι', 'Laocoon', 'A<b>&', ''];
    const records = nativeRecordTexts(lines).map((text) => JSON.parse(text));
    await page.locator(INPUT_BOX).fill(lines.join('\n'));
    await waitForOutput(page, records.map((record) => record.Translated).join('\n'));
    assert.deepEqual(await tipLines(page), records.flatMap(notesOf));
    assert.ok(records[2].Err !== '' && records[4].Comment.length === 2, 'the lines cover a refusal and two notes');
  });

  // The module reads the file and checks its forms by the program's own
  // rules: the export is the one the command line writes.
  test('a name index opened here gives the command line\'s export and summary', async () => {
    const cases = path.join(repo, 'tests/name_index');
    // The second file replaces the first one's list, which the page asks about.
    page.on('dialog', (dialog) => dialog.accept());
    for (const [file, summary] of [['spreadsheet.csv', '已核对 7 个译名，其中 4 个与所给译名不同。'],
      ['unicode-text.txt', '已核对 2 个译名，其中 0 个与所给译名不同。']]) {
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.locator('.open-index').click()]);
      await chooser.setFiles({ name: file, mimeType: 'text/csv', buffer: fs.readFileSync(path.join(cases, file)) });
      await page.locator('.index-summary').filter({ hasText: summary }).waitFor({ timeout: LONG_WAIT_MS });
      const [download] = await Promise.all([page.waitForEvent('download'), page.locator('.export-lines').click()]);
      assert.deepEqual(fs.readFileSync(await download.path()),
        fs.readFileSync(path.join(cases, file.replace(/\.[^.]*$/, '.expected.csv'))), file);
    }
  });

  test('for every benchmark name the record is the native one, byte for byte', async () => {
    const names = [...benchmarkNames(), '', 'Marcus Tullius', '<&>', 'x\u2028y', 'Ῥέα'];
    const native = nativeRecordTexts(names);
    const texts = await moduleRecordTexts(page, names);
    for (let i = 0; i < names.length; ++i) assert.equal(texts[i], native[i], `the record of ${JSON.stringify(names[i])}`);
    // What the page's API gives is that text parsed.
    const records = await page.evaluate((list) => list.map((name) => globalThis.__translate(name)), names);
    assert.deepEqual(records, native.map((text) => JSON.parse(text)));
  });

  test('a clicked output line opens its explanation, as the desktop program explains it', async () => {
    const lines = ['Roma', 'Archimedes', 'Marcus Tullius'];
    const records = nativeRecordTexts(lines, { explain: true }).map((text) => JSON.parse(text));
    await page.locator(INPUT_BOX).fill(lines.join('\n'));
    await waitForOutput(page, records.map((record) => record.Translated).join('\n'));
    await clickOutputLine(page, 1);
    await waitForPanelOf(page, 'Archimedes');
    assert.deepEqual(await shownPanel(page), expectedPanel(records[1]));
    assert.match(await page.locator('.explain-note').textContent(), /old_names\.txt:\d+：阿尔奇美得斯 ~ 阿基米德/);

    await clickOutputLine(page, 2);
    await waitForPanelOf(page, 'Marcus Tullius');
    assert.match(await page.locator('.explain-screening').textContent(), /“␣”（U\+0020），属于不用于拉丁语、古希腊语拼写的字符（如空格、w、ß、ç）。/);
    assert.equal(await page.locator('.explain-stage').count(), 0);
  });

  test('__explain answers what `zentok translate --explain --json` does, byte for byte', async () => {
    // Rules and an old name, a Greek name's note, a refused word, a special
    // input, a carried character, an empty line, escapes, and a word too long
    // for its stages.
    const words = ['Caesar', 'Ῥέα', 'Wilhelm', '罗念生', 'abc3', '', '<&>\u2028"', 'a'.repeat(300)];
    const native = nativeRecordTexts(words, { explain: true });
    const texts = await moduleRecordTexts(page, words, { explain: true });
    for (let i = 0; i < words.length; ++i) assert.equal(texts[i], native[i], `the explanation of ${JSON.stringify(words[i])}`);
    const records = await page.evaluate((list) => list.map((word) => globalThis.__explain(word)), words);
    assert.deepEqual(records, native.map((text) => JSON.parse(text)));
    assert.ok(records[2].Screening && records[3].SpecialInput && records[7].StagesOmitted, 'the words cover a refusal, a special input and a long word');
  });
});

// The site is what a phone opens: one column, both panes a name wide.
describe('the site on a phone and on a tablet', () => {
  let site;
  let browser;
  before(async () => {
    site = await serveSite();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await site?.stop();
  });

  for (const [name, viewport] of [['phone', PHONE], ['tablet', TABLET]]) {
    test(`on a ${name} (${viewport.width} × ${viewport.height}, touch) nothing scrolls sideways and a tapped line is explained`, async () => {
      const page = await openTouchPage(browser, site.url, viewport);
      const lines = ['Roma', 'Ἀρχίλοχος', 'Marcus Tullius', 'Archimedes'];
      const records = nativeRecordTexts(lines).map((text) => JSON.parse(text));
      await page.locator(INPUT_BOX).fill(lines.join('\n'));
      await waitForOutput(page, records.map((record) => record.Translated).join('\n'));
      if (viewport === PHONE) assert.deepEqual(await narrowProblems(page), []);
      else assert.ok(await page.evaluate(() => document.body.scrollWidth <= document.documentElement.clientWidth));
      await tapOutputLine(page, 3);
      await waitForPanelOf(page, 'Archimedes');
      await screenshot(page, `zentok-site-${name}.png`);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});
