// The two panes scroll together, so every output line stays beside its
// input line.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { INPUT_BOX, openPage, programAndBrowser, startServer, waitFor, waitForOutput } from './harness.mjs';

describe('synchronised scrolling', () => {
  const suite = programAndBrowser(startServer);

  function scrollTops(page) {
    return page.evaluate(() => [
      document.querySelector('.the-input').scrollTop,
      document.querySelector('.the-output').scrollTop,
    ]);
  }

  async function wheelOver(page, selector, deltaY) {
    const box = await page.locator(selector).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.wheel(0, deltaY);
  }

  test('scrolling either pane scrolls the other by the same amount', async () => {
    const page = await openPage(suite.browser, suite.program.url);
    const lines = Array.from({ length: 60 }, () => 'Roma');
    await page.locator(INPUT_BOX).fill(lines.join('\n'));
    await waitForOutput(page, Array.from({ length: 60 }, () => '若玛').join('\n'));

    await wheelOver(page, '.the-output', 200);
    const [down] = await waitFor(async () => {
      const tops = await scrollTops(page);
      return tops[0] > 0 && tops[0] === tops[1] && tops;
    }, { what: 'the input pane to follow the output pane down' });

    await wheelOver(page, '.the-input', -80);
    await waitFor(async () => {
      const [input, output] = await scrollTops(page);
      return input < down && input === output;
    }, { what: 'the output pane to follow the input pane up' });

    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('after a long paste the output pane stands beside the input pane\'s caret', async () => {
    const page = await openPage(suite.browser, suite.program.url);
    const lines = Array.from({ length: 60 }, (_, i) => (i % 2 ? 'Roma' : 'Rom'));
    await page.locator(INPUT_BOX).fill(lines.join('\n'));
    await waitForOutput(page, lines.map((line) => (line === 'Roma' ? '若玛' : '若姆')).join('\n'));
    await waitFor(async () => {
      const [input, output] = await scrollTops(page);
      return input > 0 && input === output;
    }, { what: 'both panes to show the last lines' });
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the arrows that move the explanation scroll both panes to its line and highlight it', async () => {
    const page = await openPage(suite.browser, suite.program.url);
    const lines = Array.from({ length: 60 }, (_, i) => (i === 30 ? 'Caesar' : 'Roma'));
    await page.locator(INPUT_BOX).fill(lines.join('\n'));
    await waitForOutput(page, lines.map((line) => (line === 'Roma' ? '若玛' : '凯撒尔')).join('\n'));
    await page.locator('.the-input').evaluate((pane) => { pane.scrollTop = 0; });
    const output = page.locator('.the-output');
    await output.click({ position: { x: 20, y: 10 } });
    await page.locator('#explain-title').filter({ hasText: '第 1 行' }).waitFor();
    for (let i = 0; i < 30; ++i) await output.press('ArrowDown');
    await page.locator('#explain-title').filter({ hasText: '第 31 行' }).waitFor();
    await page.locator('.explain-input').filter({ hasText: 'Caesar' }).waitFor();
    const shown = await waitFor(async () => {
      const [input, outputTop] = await scrollTops(page);
      return outputTop > 0 && input === outputTop && outputTop;
    }, { what: 'both panes to scroll to line 31' });
    assert.ok(shown > 0);
    const seen = await output.evaluate((pane) => {
      const highlighted = [...pane.querySelectorAll('.output-line-explained')];
      const [row, box] = [highlighted[0]?.getBoundingClientRect(), pane.getBoundingClientRect()];
      return {
        highlighted: highlighted.map((line) => line.textContent),
        inSight: row !== undefined && row.top >= box.top && row.bottom <= box.bottom,
      };
    });
    assert.deepEqual(seen, { highlighted: ['凯撒尔'], inSight: true });
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
