// The references row reads as one list of four documents under "理论依据": the
// second cell's title (an ideographic space) stands level with that title, and
// its two links take a line each, level with the two lines of the list.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { openPage, programAndBrowser, startServer } from './harness.mjs';

describe('references row', () => {
  const suite = programAndBrowser(startServer);

  for (const viewport of [{ width: 1280, height: 800 }, { width: 960, height: 800 }]) {
    test(`the four documents line up at ${viewport.width} pixels wide`, async () => {
      const page = await openPage(suite.browser, suite.program.url, viewport);
      const row = await page.evaluate(() => {
        const cells = [...document.querySelector('.ul-references').closest('.block-2').children];
        const top = (element) => Math.round(element.getBoundingClientRect().top);
        const [left, right] = cells;
        const rightTitle = right.querySelector('.block-title');
        return {
          titles: [top(left.querySelector('.block-title')), top(rightTitle)],
          leftLines: [...left.querySelectorAll('li')].map(top),
          rightLines: [...rightTitle.querySelectorAll('a')].map(top),
          rightTexts: [...rightTitle.querySelectorAll('a')].map((a) => a.textContent),
          rightTitleText: rightTitle.firstChild.textContent,
        };
      });
      assert.equal(row.rightTitleText, '\u3000');
      assert.deepEqual(row.rightTexts, ['《古典学专名汉字转写试论》', '《拉丁语古希腊语汉字转写程序“砚舟”设计书》']);
      assert.equal(row.titles[1], row.titles[0], 'the second title stands level with "理论依据"');
      assert.deepEqual(row.rightLines, row.leftLines, 'each link stands level with a line of the list');
      await page.close();
    });
  }
});
