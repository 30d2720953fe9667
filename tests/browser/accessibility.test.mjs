// An accessibility audit (axe-core, the WCAG 2 A and AA rules and best
// practices) of the page with lines, notes and the explanation panel open,
// at a desktop width and on a phone; and what a keyboard and a screen
// reader get of the explanation panel.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';
import { clickOutputLine, waitForPanelOf } from './explain_panel.mjs';
import { INPUT_BOX, closeCheckedPage, openPage, programAndBrowser, startServer, waitForOutput } from './harness.mjs';
import { PHONE, openTouchPage, tapOutputLine } from './touch_screens.mjs';

const AXE_SOURCE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const LINES = ['Roma', 'Marcus Tullius', 'Archimedes'];
const OUTPUT = '若玛\n\n阿尔奇美得斯';

// The links keep the grey of the page's own style table, which is a little
// too pale on its background; that finding is known and kept.
const KNOWN = [{ rule: 'color-contrast', selector: /^a\b|>\s*a\b/ }];

export async function seriousFindings(page) {
  await page.addScriptTag({ path: AXE_SOURCE });
  const result = await page.evaluate(() => globalThis.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
  }));
  const findings = [];
  for (const violation of result.violations) {
    if (violation.impact !== 'serious' && violation.impact !== 'critical') continue;
    for (const node of violation.nodes) {
      const selector = node.target.join(' ');
      if (KNOWN.some((known) => known.rule === violation.id && known.selector.test(selector))) continue;
      findings.push(`${violation.id} (${violation.impact}): ${selector}`);
    }
  }
  return findings;
}

describe('accessibility', () => {
  const suite = programAndBrowser(startServer);

  test('no serious or critical finding but the links\' grey, with lines, notes and the panel open', async () => {
    const page = await openPage(suite.browser, suite.program.url);
    await page.locator(INPUT_BOX).fill(LINES.join('\n'));
    await waitForOutput(page, OUTPUT);
    await clickOutputLine(page, 2);
    await waitForPanelOf(page, 'Archimedes');
    assert.deepEqual(await seriousFindings(page), []);
    assert.equal(await page.locator('main').count(), 1);
    assert.equal(await page.locator('h1').textContent(), '砚　舟');
    assert.equal(await page.locator(INPUT_BOX).getAttribute('aria-label'), '原名');
    assert.equal(await page.locator('.the-output').getAttribute('aria-label'), '译名');
    await closeCheckedPage(page);
  });

  test('the same on a phone, with the usage notes open', async () => {
    const page = await openTouchPage(suite.browser, suite.program.url, PHONE);
    await page.locator(INPUT_BOX).fill(LINES.join('\n'));
    await waitForOutput(page, OUTPUT);
    await page.locator('.usage-toggle').tap();
    await tapOutputLine(page, 1);
    await waitForPanelOf(page, 'Marcus Tullius');
    assert.deepEqual(await seriousFindings(page), []);
    await closeCheckedPage(page);
  });

  test('the panel is announced, the arrows move it from line to line, and closing returns to the line', async () => {
    const page = await openPage(suite.browser, suite.program.url);
    await page.locator(INPUT_BOX).fill(LINES.join('\n'));
    await waitForOutput(page, OUTPUT);
    const output = page.locator('.the-output');
    await output.focus();
    await output.press('Enter');
    await waitForPanelOf(page, 'Roma');
    assert.equal(await page.locator('.explain-panel').getAttribute('aria-labelledby'), 'explain-title');
    const announced = page.locator('[aria-live="polite"]');
    await announced.filter({ hasText: '第 1 行的转写过程：Roma → 若玛' }).waitFor();

    await output.press('ArrowDown');
    await waitForPanelOf(page, 'Marcus Tullius');
    await output.press('ArrowDown');
    await waitForPanelOf(page, 'Archimedes');
    await output.press('ArrowUp');
    await waitForPanelOf(page, 'Marcus Tullius');
    await announced.filter({ hasText: '第 2 行的转写过程：Marcus Tullius' }).waitFor();

    // Closed from its button by the keyboard: back on its line.
    await page.locator('.explain-close').focus();
    await page.keyboard.press('Enter');
    assert.equal(await page.locator('.explain-panel').count(), 0);
    assert.deepEqual(await page.evaluate(() => [document.activeElement.className, document.activeElement.getAttribute('aria-activedescendant')]),
      ['the-output', 'output-line-1']);
    // Escape closes it too.
    await output.press('Enter');
    await waitForPanelOf(page, 'Marcus Tullius');
    await output.press('Escape');
    assert.equal(await page.locator('.explain-panel').count(), 0);
    await closeCheckedPage(page);
  });

  test('a long pass\'s progress bar says in words how far it has got', async () => {
    const page = await openPage(suite.browser, suite.program.url);
    await page.route('**/translate-all', async (route) => { await new Promise((resolve) => setTimeout(resolve, 1500)); await route.continue(); });
    await page.locator(INPUT_BOX).fill('Roma\nCaesar');
    const bar = page.locator('.pass-progress [role=progressbar]');
    await bar.waitFor();
    assert.equal(await bar.getAttribute('aria-label'), '转写进度');
    assert.match(await bar.getAttribute('aria-valuetext'), /^已转写 \d+ \/ 2$/);
    await waitForOutput(page, '若玛\n凯撒尔');
    await closeCheckedPage(page);
  });
});
