// The explanation panel: closed until a line of the output is clicked, then
// the nine stages and every rule with its table line, following its line as
// the text changes, without ever holding up the translation of what is typed.
// And the three views of an explanation (page, command line, API) agree with
// each other and with /translate for every benchmark name.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, beforeEach, describe, test } from 'node:test';
import { clickOutputLine, expectedPanel, readPanel, shownPanel, waitForPanelOf } from './explain_panel.mjs';
import { INPUT_BOX, openPage, programAndBrowser, startServer, translateDirectly, waitForOutput, zentokBinary } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const BENCH_NAMES = fs.readFileSync(path.join(here, '../../bench/names.txt'), 'utf8').split('\n').filter((name) => name !== '');

async function explainDirectly(serverUrl, word) {
  const answer = await fetch(new URL('explain', serverUrl), {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ Word: word }),
  });
  return answer.text();
}

describe('explanation panel', () => {
  const suite = programAndBrowser(startServer);
  let page;
  let explainRequests;
  beforeEach(async () => {
    page = await openPage(suite.browser, suite.program.url);
    explainRequests = [];
    page.on('request', (request) => {
      if (request.method() === 'POST' && new URL(request.url()).pathname === '/explain') explainRequests.push(request.postDataJSON().Word);
    });
  });
  afterEach(async () => {
    assert.deepEqual(page.errors, [], 'the page threw');
    await page.close();
  });

  test('is closed until a line is clicked, then shows that line\'s stages and rules with their table lines', async () => {
    await page.locator(INPUT_BOX).fill('Roma\nArchimedes\nMarcus Tullius');
    await waitForOutput(page, '若玛\n阿尔奇美得斯\n');
    assert.equal(await page.locator('.explain-panel').count(), 0);
    // Only the refused line is explained before a click: its note names the
    // character refused.
    await page.locator('.tips .tip-cause').waitFor();
    assert.deepEqual(explainRequests, ['Marcus Tullius']);

    await clickOutputLine(page, 1);
    await waitForPanelOf(page, 'Archimedes');
    assert.equal(await page.locator('.explain-panel .block-title').textContent(), '第 2 行的转写过程');
    const record = JSON.parse(await explainDirectly(suite.program.url, 'Archimedes'));
    assert.deepEqual(await shownPanel(page), expectedPanel(record));
    assert.match(await page.locator('.explain-panel').textContent(), /latin\.txt:\d+ch → carchimedes ⇒ arcimedes/);
    assert.match(await page.locator('.explain-note').textContent(), /阿基米德.*old_names\.txt:\d+：阿尔奇美得斯 ~ 阿基米德/);

    // The page scrolls inside its body, so the panel is taken as an element,
    // with the panes above it.
    const screenshot = path.join(process.env.ZENTOK_SCREENSHOT_DIR || os.tmpdir(), 'zentok-explain-panel.png');
    const panes = await page.locator('.content').boundingBox();
    const panel = await page.locator('.explain-panel').boundingBox();
    await page.setViewportSize({ width: 1280, height: Math.ceil(panel.y + panel.height + 16) });
    await page.screenshot({ path: screenshot, clip: { x: 0, y: panes.y - 16, width: 1280, height: panel.y + panel.height - panes.y + 32 } });
    console.log(`screenshot of the open panel: ${screenshot}`);

    // A refused line names the screening set and the character.
    await clickOutputLine(page, 2);
    await waitForPanelOf(page, 'Marcus Tullius');
    assert.match(await page.locator('.explain-screening').textContent(), /“␣”（U\+0020），属于不用于拉丁语、古希腊语拼写的字符（如空格、w、ß、ç）。请检查拼写。/);
    assert.equal(await page.locator('.explain-stage').count(), 0);

    await page.locator('.explain-close').click();
    assert.equal(await page.locator('.explain-panel').count(), 0);
  });

  test('follows its line as the text changes and never holds up typing', async () => {
    await page.locator(INPUT_BOX).fill('Roma\nRom');
    await waitForOutput(page, '若玛\n若姆');
    await clickOutputLine(page, 0);
    await waitForPanelOf(page, 'Roma');

    // Hold every explanation back: the output must still follow the typing.
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/explain', async (route) => { await held; await route.continue(); });
    const input = page.locator(INPUT_BOX);
    await input.press('Control+Home');
    await input.pressSequentially('Ar', { delay: 20 });
    await waitForOutput(page, `${(await translateDirectly(suite.program.url, 'ArRoma')).Translated}\n若姆`);
    await input.fill('Archimedes\nRom');
    await waitForOutput(page, '阿尔奇美得斯\n若姆');
    assert.equal(await page.locator('.explain-input').textContent(), 'Roma', 'the panel still shows what it had');
    release();
    await waitForPanelOf(page, 'Archimedes');
    assert.equal(await page.locator('.explain-panel .block-title').textContent(), '第 1 行的转写过程');

    // Its line gone, the panel moves to the last line there is.
    await clickOutputLine(page, 1);
    await waitForPanelOf(page, 'Rom');
    await input.fill('Cicero');
    await waitForPanelOf(page, 'Cicero');
    assert.equal(await page.locator('.explain-panel .block-title').textContent(), '第 1 行的转写过程');
    assert.deepEqual(await shownPanel(page), expectedPanel(JSON.parse(await explainDirectly(suite.program.url, 'Cicero'))));
  });

  test('the page, the command line and the API agree with each other and with /translate on every benchmark name', async () => {
    const cli = spawnSync(zentokBinary(), ['translate', '--explain', '--json'], { input: BENCH_NAMES.join('\n') + '\n', encoding: 'utf8' });
    assert.equal(cli.status, 0, cli.stderr);
    const cliLines = cli.stdout.split('\n');
    assert.equal(cliLines.pop(), '');
    assert.equal(cliLines.length, BENCH_NAMES.length);

    const records = [];
    for (const [index, name] of BENCH_NAMES.entries()) {
      const answer = await explainDirectly(suite.program.url, name);
      assert.equal(answer, cliLines[index] + '\n', `command line and API differ on ${name}`);
      const record = JSON.parse(answer);
      const translation = await translateDirectly(suite.program.url, name);
      assert.deepEqual(Object.fromEntries(Object.keys(translation).map((key) => [key, record[key]])), translation, name);
      assert.deepEqual(record.Stages?.map((stage) => stage.Output) ?? null, translation.Debug, name);
      records.push(record);
    }

    await page.locator(INPUT_BOX).fill(BENCH_NAMES.join('\n'));
    await waitForOutput(page, records.map((record) => record.Translated).join('\n'));
    // Line by line inside the page (one round trip for all): scroll the
    // line into the pane, click its row, wait for the panel to show its
    // word, read it.
    await page.evaluate(`window.readPanel = ${readPanel}`);
    const shown = await page.evaluate(async (words) => {
      const pane = document.querySelector('.the-output');
      const panels = [];
      for (const [line, word] of words.entries()) {
        const deadline = Date.now() + 30_000;
        const waitUntil = async (done, what) => {
          while (!done()) {
            if (Date.now() > deadline) throw new Error(`${what} (line ${line + 1}, ${word})`);
            await new Promise((resolve) => setTimeout(resolve, 5));
          }
        };
        pane.scrollTop = line * 20;
        await waitUntil(() => pane.querySelector(`[data-line="${line}"]`), 'the row never came into the pane');
        pane.querySelector(`[data-line="${line}"]`).click();
        await waitUntil(() => document.querySelector('.explain-panel .explain-input')?.textContent === word, 'the panel never showed it');
        panels.push(window.readPanel());
      }
      return panels;
    }, BENCH_NAMES);
    for (const [index, record] of records.entries())
      assert.deepEqual(shown[index], expectedPanel(record), `the panel of line ${index + 1}, ${record.Word}`);
  });
});
