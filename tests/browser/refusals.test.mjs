// What the notes tell of a refused line: the word with its invisible
// characters made visible, the character refused and the set it belongs to,
// in a look of their own, for every refused line; a note that takes the user
// to its line; the filter that shows one kind of note; and Greek in the notes
// and the explanation drawn by a font made for it.
import assert from 'node:assert/strict';
import { afterEach, beforeEach, describe, test } from 'node:test';
import {
  INPUT_BOX, closeCheckedPage, launchBrowser, openPage, pasteText, programAndBrowser, startServer, tipLines,
  translateDirectly, waitFor, waitForOutput,
} from './harness.mjs';
import { screenshot } from './touch_screens.mjs';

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
    await page.locator(INPUT_BOX).fill(cases.map((c) => c.line).join('\n'));
    await waitForOutput(page, records.map((record) => record.Translated).join('\n'));
    const errors = page.locator('.tips .tip-error');
    await errors.locator('.tip-cause').nth(cases.length - 1).waitFor();
    for (const [index, c] of cases.entries()) {
      const error = errors.nth(index);
      assert.equal(await error.locator('.tip-line').textContent(), `${c.echoed}: ${records[index].Err}`);
      assert.equal(await error.locator('.tip-cause').textContent(), `拒绝的字符：“${c.refused}”（${c.codePoint}），属于${SPELLING}。`);
    }
  });

  test('every refused line of a long list gets its reason, not only the first ones', async () => {
    const lines = Array.from({ length: 80 }, (_, i) => `Nomen${String.fromCharCode(0x61 + (i % 26))}${i} X`);
    await pasteText(page, lines.join('\n'));
    const errors = page.locator('.tips .tip-error');
    await waitFor(async () => (await errors.count()) === lines.length, { what: 'a note for each refused line' });
    await errors.nth(lines.length - 1).locator('.tip-cause').waitFor();
    assert.equal(await errors.locator('.tip-cause').count(), lines.length);
    assert.equal(await errors.nth(50).locator('.tip-cause').textContent(), `拒绝的字符：“␣”（U+0020），属于${SPELLING}。`);
  });

  test('the filter shows all notes, or only the errors, or only the old names', async () => {
    await page.locator(INPUT_BOX).fill('Roma\nTro ia\nCaesar\nCato x');
    await waitForOutput(page, '若玛\n\n凯撒尔\n');
    const all = await tipLines(page);
    const filter = page.locator('.note-filter');
    // Without an opened name index there are no given forms to differ from.
    assert.deepEqual(await filter.locator('button').allTextContents(), ['全部', '错误', '旧译名']);
    assert.equal(await filter.locator('[aria-pressed=true]').textContent(), '全部');
    await filter.getByText('错误').click();
    assert.deepEqual(await tipLines(page), all.filter((line) => /^(Tro|Cato)/.test(line)));
    assert.equal(await page.locator('.tips .tip:not(.tip-error)').count(), 0);
    await screenshot(page, 'zentok-notes-errors.png');
    await filter.getByText('旧译名').click();
    assert.deepEqual(await tipLines(page), all.filter((line) => line.includes('旧译名')));
    assert.ok((await tipLines(page)).length > 0 && (await tipLines(page)).length < all.length);
    // The filter holds while the list changes.
    await page.locator(INPUT_BOX).fill('Caesar\nAthenae x');
    await waitForOutput(page, '凯撒尔\n');
    assert.deepEqual((await tipLines(page)).map((line) => line.split(':')[0]), ['Caesar']);
    await filter.getByText('全部').click();
    assert.ok((await tipLines(page)).some((line) => line.startsWith('Athenae')));
  });

  test('errors look apart from notes, and a note takes the user to its line', async () => {
    await page.locator(INPUT_BOX).fill('Roma\nTro ia\nCaesar');
    await waitForOutput(page, '若玛\n\n凯撒尔');
    assert.deepEqual((await tipLines(page)).map((line) => line.split(':')[0]), ['Roma', 'Tro␣ia (U+0020)', 'Caesar']);
    const look = (selector) => page.locator(selector).first().evaluate((element) => {
      const style = getComputedStyle(element);
      return `${style.backgroundColor} ${style.borderLeftStyle} ${style.fontWeight}`;
    });
    assert.notEqual(await look('.tips .tip-error'), await look('.tips .tip:not(.tip-error)'));
    assert.equal(await page.locator('.tips .tip-error .tip-kind').textContent(), '错误');

    await page.locator('.tips .tip-word').nth(2).click();
    assert.deepEqual(await page.evaluate(() => [
      document.activeElement.closest('.the-input') !== null, getSelection().toString(),
    ]), [true, 'Caesar']);
  });

  test('Greek in the bold notes is drawn by a font with proper Greek, not by the CJK font', async () => {
    await page.locator(INPUT_BOX).fill('Σωκράτης');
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

  test('Greek in the explanation panel, its rule table included, is drawn by that font too', async () => {
    await page.locator(INPUT_BOX).fill('ἀρχιμήδης');
    await waitForOutput(page, (await translateDirectly(suite.program.url, 'ἀρχιμήδης')).Translated);
    await page.locator('.the-output').click({ position: { x: 20, y: 10 } });
    await page.locator('.explain-rules').first().waitFor();
    const session = await page.context().newCDPSession(page);
    await session.send('DOM.enable');
    await session.send('CSS.enable');
    const { root } = await session.send('DOM.getDocument', { depth: -1 });
    // The word alone is Greek: no glyph of it from the CJK font.
    const { nodeId } = await session.send('DOM.querySelector', { nodeId: root.nodeId, selector: '.explain-input' });
    const word = await session.send('CSS.getPlatformFontsForNode', { nodeId });
    assert.ok(word.fonts.length > 0 && word.fonts.every((font) => !/CJK/.test(font.familyName)), JSON.stringify(word.fonts));
    // A rule's cell mixes Greek with Latin and an arrow, which keep the page's font.
    const sides = await page.locator('.explain-rules .explain-sides').allTextContents();
    const greekCell = sides.findIndex((text) => /[\u0370-\u03ff\u1f00-\u1fff]/.test(text));
    assert.ok(greekCell >= 0, `a rule with Greek in it: ${sides}`);
    const { nodeIds } = await session.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: '.explain-rules .explain-sides' });
    const { fonts } = await session.send('CSS.getPlatformFontsForNode', { nodeId: nodeIds[greekCell] });
    assert.ok(fonts.some((font) => !/CJK/.test(font.familyName)), `the Greek of ${sides[greekCell]}: ${JSON.stringify(fonts)}`);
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
      await page.locator(INPUT_BOX).fill('Caesar\nRoma');
      await waitForOutput(page, '凯撒尔\n若玛');
      assert.equal(await page.locator('.unreachable').count(), 0);
      await suite.program.stop();

      await page.locator(INPUT_BOX).fill('Λεωνίδας\nCaesar\nRoma');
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
      await page.locator(INPUT_BOX).fill('Roma');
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
