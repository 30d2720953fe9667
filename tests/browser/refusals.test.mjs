// What the notes tell of a refused line: the word with its invisible
// characters made visible, the character refused and the set it belongs to,
// in a look of their own; a note that takes the user to its line; and Greek
// in the notes drawn by a font made for it.
import assert from 'node:assert/strict';
import { afterEach, beforeEach, describe, test } from 'node:test';
import {
  closeCheckedPage, launchBrowser, openPage, programAndBrowser, startServer, tipLines, translateDirectly, waitForOutput,
} from './harness.mjs';

const SPELLING = '不用于拉丁语、古希腊语拼写的字符（如空格、w、ß、ç）';

describe('refusals and notes', () => {
  const suite = programAndBrowser(startServer);
  let page;
  beforeEach(async () => { page = await openPage(suite.browser, suite.program.url); });
  afterEach(() => closeCheckedPage(page));

  test('a refused line shows its invisible characters and names the character refused', async () => {
    const cases = [
      { line: 'Κροῖσος ', echoed: 'Κροῖσος␣ (U+0020)', refused: '␣', codePoint: 'U+0020' },
      { line: 'Gaius Iulius Caesar', echoed: 'Gaius␣Iulius␣Caesar (U+0020)', refused: '␣', codePoint: 'U+0020' },
      { line: 'M. Tullius', echoed: 'M.␣Tullius (U+0020)', refused: '␣', codePoint: 'U+0020' },
      { line: '1. Κροῖσος', echoed: '1.␣Κροῖσος (U+0020)', refused: '␣', codePoint: 'U+0020' },
      { line: 'Wilhelm', echoed: 'Wilhelm', refused: 'W', codePoint: 'U+0057' },
    ];
    const records = [];
    for (const { line } of cases) records.push(await translateDirectly(suite.program.url, line));
    await page.locator('.the-input').fill(cases.map((c) => c.line).join('\n'));
    await waitForOutput(page, records.map((record) => record.Translated).join('\n'));
    const errors = page.locator('.tips .tip-error');
    await errors.locator('.tip-cause').nth(cases.length - 1).waitFor();
    for (const [index, c] of cases.entries()) {
      const error = errors.nth(index);
      assert.equal(await error.locator('.tip-line').textContent(), `${c.echoed}: ${records[index].Err}`);
      assert.equal(await error.locator('.tip-cause').textContent(), `拒绝的字符：“${c.refused}”（${c.codePoint}），属于${SPELLING}。`);
    }
  });

  test('errors look apart from notes, and a note takes the user to its line', async () => {
    await page.locator('.the-input').fill('Roma\nMarcus Tullius\nCaesar');
    await waitForOutput(page, '若玛\n\n凯撒尔');
    assert.deepEqual((await tipLines(page)).map((line) => line.split(':')[0]), ['Roma', 'Marcus␣Tullius (U+0020)', 'Caesar']);
    const look = (selector) => page.locator(selector).first().evaluate((element) => {
      const style = getComputedStyle(element);
      return `${style.backgroundColor} ${style.borderLeftStyle} ${style.fontWeight}`;
    });
    assert.notEqual(await look('.tips .tip-error'), await look('.tips .tip:not(.tip-error)'));
    assert.equal(await page.locator('.tips .tip-error .tip-kind').textContent(), '错误');

    await page.locator('.tips .tip-word').nth(2).click();
    assert.deepEqual(await page.evaluate(() => {
      const input = document.activeElement;
      return [input.className, input.value.slice(input.selectionStart, input.selectionEnd)];
    }), ['the-input', 'Caesar']);
  });

  test('Greek in the bold notes is drawn by a font with proper Greek, not by the CJK font', async () => {
    await page.locator('.the-input').fill('Σωκράτης');
    await waitForOutput(page, (await translateDirectly(suite.program.url, 'Σωκράτης')).Translated);
    const session = await page.context().newCDPSession(page);
    await session.send('DOM.enable');
    await session.send('CSS.enable');
    const { root } = await session.send('DOM.getDocument', { depth: -1 });
    const { nodeId } = await session.send('DOM.querySelector', { nodeId: root.nodeId, selector: '.tips .tip-word' });
    const { fonts } = await session.send('CSS.getPlatformFontsForNode', { nodeId });
    assert.ok(fonts.length > 0 && fonts.every((font) => !/CJK/.test(font.familyName)), JSON.stringify(fonts));
    await session.detach();
  });
});

describe('the page when the program has stopped', () => {
  test('while the page loads: the banner, and no error in the page', async () => {
    const program = await startServer();
    const browser = await launchBrowser();
    try {
      const page = await browser.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error));
      // The program ends while the page waits for its update check.
      await page.route('**/latest', async (route) => {
        await program.stop();
        await route.continue();
      });
      await page.goto(program.url);
      const banner = page.locator('.unreachable[role=alert]');
      await banner.waitFor();
      assert.equal(await banner.textContent(), '砚舟程序已停止，请重新启动后刷新本页');
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
      await program.stop();
    }
  });

  test('says so at once, greys the output until a pass completes, and export refuses with the same message', async () => {
    const suite = { program: await startServer() };
    const browser = await launchBrowser();
    try {
      const page = await openPage(browser, suite.program.url);
      await page.locator('.the-input').fill('Caesar\nRoma');
      await waitForOutput(page, '凯撒尔\n若玛');
      assert.equal(await page.locator('.unreachable').count(), 0);
      await suite.program.stop();

      await page.locator('.the-input').fill('Λεωνίδας\nCaesar\nRoma');
      const banner = page.locator('.unreachable[role=alert]');
      await banner.waitFor();
      assert.equal(await banner.textContent(), '砚舟程序已停止，请重新启动后刷新本页');
      assert.match(await page.locator('.the-output').getAttribute('class'), /out-of-date/);
      assert.ok(Number(await page.locator('.the-output').evaluate((pane) => getComputedStyle(pane).opacity)) < 1);

      // Export: no file, the same message.
      const downloads = [];
      page.on('download', (download) => downloads.push(download));
      await page.locator('.unreachable-close').click();
      await banner.waitFor({ state: 'detached' });
      await page.locator('.export-lines').click();
      await banner.waitFor();
      assert.equal(await banner.textContent(), '砚舟程序已停止，请重新启动后刷新本页');
      assert.deepEqual(downloads, []);

      // Lines the page knows still come out, and the output is current again.
      await page.locator('.the-input').fill('Roma');
      await waitForOutput(page, '若玛');
      assert.doesNotMatch(await page.locator('.the-output').getAttribute('class') ?? '', /out-of-date/);
      assert.equal(await page.locator('.unreachable').count(), 0);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      await suite.program.stop();
    }
  });
});
