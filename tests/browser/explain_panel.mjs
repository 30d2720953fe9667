// The explanation panel as the tests see it, for the desktop program's page
// and the browser-only site alike: opening it from an output line, and what
// it shows against what it must show for a record of /explain.
import { waitFor } from './harness.mjs';

const LINE_HEIGHT_PX = 20;

// What the panel must show for a record: each stage's output and its rows,
// each row the rule's table line and its two sides.
export function expectedPanel(record) {
  const where = (rule) => (rule.File === null ? '无对应音节' : `${rule.File}:${rule.Line}`);
  return {
    word: record.Word,
    translated: record.Translated,
    stages: (record.Stages ?? []).map((stage) => ({
      output: stage.Output,
      rows: [...stage.Rules, ...stage.Keys].map((rule) => `${where(rule)} ${rule.Left} → ${rule.Right}`),
    })),
  };
}

// What the panel shows, in the form of expectedPanel. Runs inside the page.
export function readPanel() {
  const panel = document.querySelector('.explain-panel');
  return {
    word: panel.querySelector('.explain-input')?.textContent,
    translated: panel.querySelector('.explain-result')?.textContent,
    stages: [...panel.querySelectorAll('.explain-stage')].map((stage) => ({
      output: stage.querySelector('.explain-stage-output').textContent,
      rows: [...stage.querySelectorAll('.explain-rule')]
        .map((row) => `${row.querySelector('.explain-where').textContent} ${row.querySelector('.explain-sides').textContent}`),
    })),
  };
}

export function shownPanel(page) {
  return page.evaluate(readPanel);
}

export async function waitForPanelOf(page, word) {
  await waitFor(async () => (await page.locator('.explain-panel .explain-input').count()) === 1
    && (await page.locator('.explain-panel .explain-input').textContent()) === word, { what: `the panel to explain ${JSON.stringify(word)}` });
}

export function clickOutputLine(page, index) {
  return page.locator('.the-output').click({ position: { x: 12, y: 4 + LINE_HEIGHT_PX * index + LINE_HEIGHT_PX / 2 } });
}
