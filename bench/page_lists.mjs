// Long lists in the page, in headless Chromium against the real server:
// how long a pasted list takes until every line and note is shown, and how
// long one typed line, or one key pressed, takes to be answered before and
// after such a paste.
//
// usage: node bench/page_lists.mjs [ZENTOK] [RUNS] [SIZES]
//   ZENTOK  the executable (default: build/host/zentok)
//   RUNS    pastes per size, each on a fresh page (default: 3)
//   SIZES   comma-separated list lengths (default: 2000,10000)
// ZENTOK_CHROMIUM: the browser (default /usr/bin/chromium).
//
// Times are taken inside the page, from the start of the paste, from the
// `beforeinput` event of a typed line, from the keydown of a key pressed (so
// that the input pane's own editing counts): "answered" when the
// script gives the output pane its lines, "shown" at the first animation
// frame at which the output pane and the notes in the page are those of the
// lines (see shownAfter). The rows the
// output pane draws are counted after each paste: it draws only those in
// sight, however long the list.
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { INPUT_BOX, echoedWord, launchBrowser, openPage, pasteText, startServer, watchOutputs } from '../tests/browser/harness.mjs';
import { distinctNames } from '../tests/browser/names.mjs';

const zentok = path.resolve(process.argv[2] ?? 'build/host/zentok');
const runs = Number(process.argv[3] ?? 3);
const sizes = (process.argv[4] ?? '2000,10000').split(',').map(Number);
const TYPED_WORDS = ['Caesar', 'Σωκράτης', 'Vergilius', 'Ὅμηρος', 'Cicero', 'Καλλιόπη', 'Thucydides'];

// What the command line gives for the same lines: the output pane's text
// and the notes, as the page writes them.
function expectedFor(lines) {
  const run = spawnSync(zentok, ['translate'], { input: lines.join('\n') + '\n', encoding: 'utf8', maxBuffer: 1 << 28 });
  if (run.status !== 0) throw new Error(`zentok translate failed: ${run.stderr}`);
  const notes = run.stderr.split('\n').filter(Boolean)
    .map((note) => echoedWord(note.slice(0, note.lastIndexOf(': '))) + note.slice(note.lastIndexOf(': ')));
  return { output: run.stdout.replace(/\n$/, ''), notes };
}

// Starts a timer at the next event `from` (none: the caller starts it), and
// notes when the page's script last gave the output pane its lines:
// "answered" is the script's part of the time, "shown" adds the browser's
// layout and paint.
async function armTimer(page, from) {
  await watchOutputs(page);
  await page.evaluate((from) => {
    window.benchInputAt = undefined;
    if (from) document.addEventListener(from, () => { window.benchInputAt ??= performance.now(); }, { capture: true, once: true });
  }, from);
}

// A paste of `text` over the whole list, the timer started as it begins.
async function pasteTimed(page, text) {
  await armTimer(page, null);
  await page.evaluate((value) => {
    window.benchInputAt = performance.now();
    document.querySelector('.the-input').value = value;
  }, text);
}

// The caret at the end of the list.
async function caretAtEnd(page) {
  await page.locator(INPUT_BOX).focus();
  await page.keyboard.press('Control+End');
}

// Milliseconds from the input event to the output pane's lines being given
// and to the first frame at which the panes show `expected`: the output
// pane's rows and the notes in the page (a long list's first hundred noted
// lines; the rest come in as the reader scrolls to them).
function shownAfter(page, expected) {
  return page.evaluate(({ output, notes }) => new Promise((resolve) => {
    const notesShown = () => {
      const shown = [...document.querySelectorAll('.tips .tip-line')].map((line) => line.textContent);
      const more = document.querySelector('.tips .notes-more') !== null;
      return (shown.length === notes.length || (more && shown.length > 0)) && shown.every((note, k) => note === notes[k]);
    };
    const check = () => {
      if (document.querySelector('.the-output').value === output && notesShown()) {
        const now = performance.now();
        resolve({ answered: window.outputSetAt - window.benchInputAt, shown: now - window.benchInputAt });
      } else {
        requestAnimationFrame(check);
      }
    };
    check();
  }), expected);
}

// One new line typed at the end of whatever the input pane holds.
async function typedLineTimes(page, base, words) {
  const times = [];
  for (const word of words) {
    const lines = base ? [...base, word] : [word];
    const expected = expectedFor(lines);
    await caretAtEnd(page);
    await armTimer(page, 'beforeinput');
    await page.keyboard.insertText(base ? `\n${word}` : word);
    times.push(await shownAfter(page, expected));
    // Back to the base text for the next word.
    await pasteText(page, base ? base.join('\n') : '');
    await shownAfter(page, expectedFor(base ?? ['']));
  }
  return times;
}

// Keys pressed at the end of the list's last line, one at a time, each
// timed from its keydown: the input pane's own editing is part of the time,
// as it is of what the user waits for. Each key makes a word the page has
// not seen, so each is asked of the program.
async function pressedKeyTimes(page, base) {
  let last = 'Caesar';
  await caretAtEnd(page);
  await page.keyboard.press('Enter');
  await page.keyboard.type(last);
  await shownAfterSettling(page, expectedFor([...base, last]));
  const times = [];
  for (const key of 'iusquam') {
    last += key;
    const expected = expectedFor([...base, last]);
    await armTimer(page, 'keydown');
    await page.keyboard.press(key);
    times.push(await shownAfter(page, expected));
  }
  return times;
}

// Waits until the panes show `expected`, however the page got there.
async function shownAfterSettling(page, expected) {
  await page.evaluate(() => { window.benchInputAt = performance.now(); });
  await shownAfter(page, expected);
}

function drawnRows(page) {
  return page.evaluate(() => document.querySelectorAll('.the-output .output-line').length);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const spread = (values) => `median ${median(values).toFixed(0)} ms (${values.map((v) => v.toFixed(0)).join(', ')})`;
const show = (times) => ['answered', 'shown'].map((kind) => `${kind} ${spread(times.map((time) => time[kind]))}`).join('; ');

const server = await startServer(zentok);
const browser = await launchBrowser();
try {
  const page = await openPage(browser, server.url);
  console.log(`typed line, empty pane: ${show(await typedLineTimes(page, null, TYPED_WORDS))}`);
  await page.close();

  for (const size of sizes) {
    const lines = distinctNames(size);
    const expected = expectedFor(lines);
    const times = [];
    let typed = [];
    let pressed = [];
    let drawn = 0;
    for (let run = 0; run < runs; ++run) {
      const fresh = await openPage(browser, server.url);
      await pasteTimed(fresh, lines.join('\n'));
      times.push(await shownAfter(fresh, expected));
      if (run === 0) {
        drawn = await drawnRows(fresh);
        typed = await typedLineTimes(fresh, lines, TYPED_WORDS);
        pressed = await pressedKeyTimes(fresh, lines);
      }
      await fresh.close();
    }
    console.log(`paste of ${size} names: ${show(times)}`);
    console.log(`typed line after ${size} names: ${show(typed)}`);
    console.log(`key pressed at the end of ${size} names, from keydown: ${show(pressed)}`);
    console.log(`output rows drawn after ${size} names: ${drawn}`);
  }
} finally {
  await browser.close();
  await server.stop();
}
