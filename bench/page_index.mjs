// A book's name index in the page, in headless Chromium against the real
// server: how long an index of N rows takes from the file chooser until every
// line, note and difference is shown, beside a paste of the same names.
//
// usage: node bench/page_index.mjs [ZENTOK] [RUNS] [SIZE]
//   ZENTOK  the executable (default: build/host/zentok)
//   RUNS    openings and pastes, each on a fresh page (default: 3)
//   SIZE    rows of the index (default: 10000)
// ZENTOK_CHROMIUM: the browser (default /usr/bin/chromium).
//
// The index is CSV with a header, its names those of bench/page_lists.mjs,
// each with a chosen form: the scheme's own for most rows, a wrong one for
// every tenth. Times are taken inside the page: from the file's `change`
// event (or the paste's start) to the first animation frame at which
// the output pane and the summary are complete and the notes in sight shown.
// "Read" is the script's reading of the file alone, from `change` until the
// input pane first draws the names read.
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { launchBrowser, openPage, startServer } from '../tests/browser/harness.mjs';
import { distinctNames } from '../tests/browser/names.mjs';

const zentok = path.resolve(process.argv[2] ?? 'build/host/zentok');
const runs = Number(process.argv[3] ?? 3);
const size = Number(process.argv[4] ?? 10000);
const WRONG_EVERY = 10;

// The output pane's text, the number of notes and the index built from the
// command line's translations.
function fixtureFor(names) {
  const run = spawnSync(zentok, ['translate'], { input: names.join('\n') + '\n', encoding: 'utf8', maxBuffer: 1 << 28 });
  if (run.status !== 0) throw new Error(`zentok translate failed: ${run.stderr}`);
  const output = run.stdout.replace(/\n$/, '');
  const translations = output.split('\n');
  const field = (text) => `"${text.replaceAll('"', '""')}"`;
  let differ = 0;
  const rows = names.map((name, k) => {
    const wrong = k % WRONG_EVERY === 0 || translations[k] === '';
    if (wrong) differ += 1;
    return `${field(name)},${field(wrong ? `${translations[k]}氏` : translations[k])}`;
  });
  const csv = Buffer.from(`\ufeff原名,所给译名\r\n${rows.join('\r\n')}\r\n`);
  const notes = run.stderr.split('\n').filter(Boolean).length;
  return { output, notes, differ, csv };
}

// Starts the clock at the next `change` of the file input, and notes when
// the input pane first draws the text the page sets from the file.
function armTimer(page) {
  return page.evaluate(() => {
    window.benchStartAt = undefined;
    window.benchReadAt = undefined;
    const start = () => { window.benchStartAt ??= performance.now(); };
    document.addEventListener('change', start, { capture: true, once: true });
    const drawn = new MutationObserver(() => {
      if (window.benchStartAt === undefined) return;
      window.benchReadAt ??= performance.now();
      drawn.disconnect();
    });
    drawn.observe(document.querySelector('.the-input'), { childList: true, subtree: true, characterData: true });
  });
}

// A paste of `text` over the whole list, the clock started as it begins.
function pasteTimed(page, text) {
  return page.evaluate((value) => {
    window.benchStartAt = performance.now();
    document.querySelector('.the-input').value = value;
  }, text);
}

function shownAfter(page, { output, notes, differ }, withSummary) {
  return page.evaluate(({ output, notes, differ, withSummary }) => new Promise((resolve) => {
    const check = () => {
      const summary = document.querySelector('.index-summary');
      // Notes come into the page as the reader scrolls to them: all of them
      // when they are few, else the first ones and the way to the rest.
      const shown = document.querySelectorAll('.tips .tip-line').length;
      const more = document.querySelector('.tips .notes-more') !== null;
      if (document.querySelector('.the-output').value === output &&
          (shown === notes + (withSummary ? differ : 0) || (more && shown > 0)) &&
          (!withSummary || summary !== null)) {
        resolve({ read: window.benchReadAt - window.benchStartAt, shown: performance.now() - window.benchStartAt });
      } else {
        requestAnimationFrame(check);
      }
    };
    check();
  }), { output, notes, differ, withSummary });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const spread = (values) => `median ${median(values).toFixed(0)} ms (${values.map((v) => v.toFixed(0)).join(', ')})`;

const names = distinctNames(size);
const fixture = fixtureFor(names);
const server = await startServer(zentok);
const browser = await launchBrowser();
try {
  const opened = [];
  const pasted = [];
  for (let run = 0; run < runs; ++run) {
    const page = await openPage(browser, server.url);
    await armTimer(page);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.locator('.open-index').click()]);
    await chooser.setFiles({ name: 'index.csv', mimeType: 'text/csv', buffer: fixture.csv });
    opened.push(await shownAfter(page, fixture, true));
    await page.close();

    const fresh = await openPage(browser, server.url);
    await armTimer(fresh);
    await pasteTimed(fresh, names.join('\n'));
    pasted.push(await shownAfter(fresh, fixture, false));
    await fresh.close();
  }
  console.log(`index of ${size} rows (${fixture.csv.length} bytes, ${fixture.differ} differ), opened and checked: ` +
    `shown ${spread(opened.map((time) => time.shown))}; read ${spread(opened.map((time) => time.read))}`);
  console.log(`paste of the same ${size} names: shown ${spread(pasted.map((time) => time.shown))}`);
} finally {
  await browser.close();
  await server.stop();
}
