// What the page is made of: its head, its libraries, its fixed texts, and a
// layout in which nothing is cut off or overlaps at the usual widths.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { INPUT_BOX, openPage, programAndBrowser, startServer, translateDirectly, waitForOutput } from './harness.mjs';

const USAGE_NOTES = [
  '本程序是自动化转写程序，但可提示二百余个旧译名。',
  '本程序仅适用于可直接转写的形式，无词源追溯功能。',
  '请输入拉丁语或古希腊语原文。',
  '请注意区分拉丁字母u和v。',
  '请注意区分带分音符与不带分音符的形式。',
  '请勿输入带有长音符、短音符或重音符的拉丁字母。',
  '请勿输入带有长音符或短音符的希腊字母。',
  '请勿输入标准字母表之外的希腊字母。',
  '请勿输入空格、标点符号、数字、连字（ligature）或组合用发音符。',
];

describe('page layout', () => {
  const suite = programAndBrowser(startServer);

  test('head, libraries and fixed texts', async () => {
    const page = await suite.browser.newPage();
    const failed = [];
    page.on('response', (response) => { if (response.status() >= 400) failed.push(response.url()); });
    await page.goto(suite.program.url);
    await page.locator('.version').filter({ hasText: /\S/ }).waitFor();

    assert.equal(await page.title(), '砚舟');
    assert.equal(await page.evaluate(() => document.characterSet), 'UTF-8');
    assert.deepEqual(await page.evaluate(() => [...document.head.querySelectorAll('script, link[rel=stylesheet]')]
      .map((element) => element.getAttribute('src') ?? element.getAttribute('href'))), [
      'wasm_exec.js', 'zentok-web-wasm.js', './3rd/element-plus/index.css', './3rd/vue/vue.global.js',
      './3rd/element-plus/index.full.js', 'script.js', 'style.css',
    ]);
    assert.deepEqual(await page.evaluate(() => [Vue.version, ElementPlus.version]), ['3.4.38', '2.8.0']);
    assert.equal(await page.locator('button.el-button.export-lines').count(), 1,
      'Element Plus is registered with the application and draws its buttons');
    assert.deepEqual(failed, []);

    assert.deepEqual(await page.locator('.content ol > li').allTextContents(), USAGE_NOTES);
    assert.equal(await page.locator(INPUT_BOX).getAttribute('aria-placeholder'), '请在此处输入原名');
    assert.ok(await page.locator('.the-input').getByText('请在此处输入原名').isVisible(), 'the empty pane says what to type');
    assert.equal(await page.locator('.the-output').evaluate((pane) => pane.isContentEditable), false);
    assert.equal(await page.locator('.navbar img').getAttribute('src'), './logo.png');

    const links = await page.locator('#app a').evaluateAll((anchors) => anchors.map((a) => [a.getAttribute('href'), a.target]));
    const references = links.filter(([href]) => href.startsWith('./references/')).map(([href]) => decodeURI(href));
    assert.deepEqual(references.sort(), ['./references/流程图.jpg', './references/设计书.pdf', './references/试论文.pdf', './references/转写表.pdf'].sort());
    assert.ok(links.every(([, target]) => target === '_blank'), 'every link opens in a new tab');
    for (const href of references) {
      const answer = await page.request.get(new URL(encodeURI(href), suite.program.url).href);
      assert.equal(answer.status(), 200, href);
    }
    await page.close();
  });

  for (const viewport of [{ width: 1280, height: 800 }, { width: 960, height: 800 }]) {
    test(`nothing is cut off or overlaps at ${viewport.width} pixels wide`, async () => {
      const page = await openPage(suite.browser, suite.program.url, viewport);
      const lines = ['Roma', 'Ἀθῆναι', 'Marcus Tullius', 'Σωκράτης'];
      await page.locator(INPUT_BOX).fill(lines.join('\n'));
      const expected = [];
      for (const line of lines) expected.push((await translateDirectly(suite.program.url, line)).Translated);
      await waitForOutput(page, expected.join('\n'));
      const problems = await page.evaluate(() => {
        const found = [];
        const width = document.documentElement.clientWidth;
        if (document.body.scrollWidth > width) found.push(`the page is ${document.body.scrollWidth} px wide`);
        for (const element of document.querySelectorAll('#app *')) {
          const box = element.getBoundingClientRect();
          if (box.width > 0 && (box.left < 0 || box.right > width)) found.push(`${element.outerHTML.slice(0, 60)} leaves the window`);
          if (element.matches('div, li') && element.scrollWidth > element.clientWidth + 1) found.push(`${element.outerHTML.slice(0, 60)} overflows`);
        }
        for (const row of document.querySelectorAll('.block-2')) {
          const [first, second] = [...row.children].map((cell) => cell.getBoundingClientRect());
          if (first.right > second.left) found.push(`cells overlap in ${row.className || 'a row'}`);
        }
        const panes = ['.the-input', '.the-output', '.content ol'].map((selector) => document.querySelector(selector).getBoundingClientRect());
        if (panes[0].right > panes[1].left || panes[1].right > panes[2].left) found.push('the panes overlap the notes');
        return found;
      });
      assert.deepEqual(problems, []);
      await page.close();
    });
  }
});
