// Shared pieces of the browser tests: the real executable, a real Chromium,
// and small waits on conditions (never on the clock).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { echoedWord } from '../../web/src/echo.js';

const here = path.dirname(fileURLToPath(import.meta.url));

export const CHROMIUM = process.env.ZENTOK_CHROMIUM || '/usr/bin/chromium';
// Generous, for a loaded two-core machine; a passing run never waits this long.
export const LONG_WAIT_MS = 30_000;

export function requiredEnv(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set; run the browser tests through tests/browser/run.sh`);
  return value;
}

export function zentokBinary() {
  return path.resolve(requiredEnv('ZENTOK_BIN'));
}

// A zentok built to fetch its version file from ZENTOK_TEST_VERSION_URL, a
// loopback address where the tests play the release site.
export function updateCheckBinary() {
  return { binary: path.resolve(requiredEnv('ZENTOK_UPDATE_BIN')), versionUrl: new URL(requiredEnv('ZENTOK_TEST_VERSION_URL')) };
}

// The update check must never leave the machine: HTTPS goes to a loopback
// port where nothing listens, so a build that names the real release site
// answers "unknown" at once; plain HTTP goes direct, to the loopback stand-in.
async function programEnvironment(extra = {}) {
  const closed = net.createServer();
  await new Promise((resolve) => closed.listen(0, '127.0.0.1', resolve));
  const deadProxy = `http://127.0.0.1:${closed.address().port}`;
  await new Promise((resolve) => closed.close(resolve));
  const env = { ...process.env, ...extra };
  for (const name of ['http_proxy', 'HTTP_PROXY', 'all_proxy', 'ALL_PROXY', 'no_proxy', 'NO_PROXY']) delete env[name];
  env.https_proxy = env.HTTPS_PROXY = deadProxy;
  env.no_proxy = env.NO_PROXY = '127.0.0.1,localhost';
  return env;
}

function watchExit(child) {
  child.exited = new Promise((resolve) => {
    child.once('exit', (code, signal) => resolve({ code, signal, at: Date.now() }));
  });
}

function stopProcess(child) {
  if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
  return child.exited;
}

// `zentok serve --port 0`: the same server and routes as a desktop start,
// with no browser and no watchdog. Its address is read from the first line
// of its output that names one.
export async function startServer(binary = zentokBinary()) {
  const child = spawn(binary, ['serve', '--port', '0'], { env: await programEnvironment(), stdio: ['ignore', 'pipe', 'pipe'] });
  watchExit(child);
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const url = await new Promise((resolve, reject) => {
    let stdout = '';
    const timer = setTimeout(() => reject(new Error(`no address from ${binary} serve:\n${stdout}${stderr}`)), LONG_WAIT_MS);
    child.stdout.on('data', (chunk) => {
      stdout += chunk;
      const found = stdout.match(/http:\/\/127\.0\.0\.1:\d+/);
      if (found) { clearTimeout(timer); resolve(found[0]); }
    });
    child.exited.then(({ code }) => { clearTimeout(timer); reject(new Error(`${binary} serve exited with ${code}:\n${stdout}${stderr}`)); });
  });
  child.stdout.resume();
  return { url: url + '/', process: child, stop: () => stopProcess(child) };
}

// A desktop start: the program opens the browser through `xdg-open`, found on
// PATH. The stand-in on PATH only writes the address down; the test opens it.
export async function startDesktop(binary = zentokBinary()) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zentok-desktop-'));
  const urlFile = path.join(dir, 'opened-url');
  const env = await programEnvironment({
    PATH: `${path.join(here, 'stand-ins')}:${process.env.PATH}`,
    ZENTOK_TEST_OPENED_URL_FILE: urlFile,
  });
  const child = spawn(binary, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  watchExit(child);
  child.startedAt = Date.now();
  const url = await waitFor(() => {
    if (child.exitCode !== null) throw new Error(`${binary} exited with ${child.exitCode} before opening the browser`);
    return fs.existsSync(urlFile) && fs.readFileSync(urlFile, 'utf8').trim();
  }, { what: 'the program to open the browser' });
  return {
    url, process: child,
    stop: async () => { await stopProcess(child); fs.rmSync(dir, { recursive: true, force: true }); },
  };
}

export async function launchBrowser(extraArgs = []) {
  // Playwright gives every launch a fresh, temporary user-data-dir.
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', ...extraArgs],
  });
}

// Polls `probe` until it returns a truthy value, which is returned.
export async function waitFor(probe, { what = 'a condition', timeout = LONG_WAIT_MS, interval = 25 } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, interval));
  }
}

// Opens the page and waits until the application has mounted and shows the
// program's version (the first answer it asks for).
export async function openPage(browser, url, viewport = { width: 1280, height: 800 }) {
  const page = await browser.newPage({ viewport });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  page.errors = errors;
  await page.goto(url);
  await page.locator('.version').filter({ hasText: /\S/ }).waitFor({ timeout: LONG_WAIT_MS });
  return page;
}

// Records the words the page asks the server for, one by one through
// /translate or in batches through /translate-all, as the requests leave.
export function recordTranslateRequests(page) {
  const words = [];
  page.on('request', (request) => {
    if (request.method() !== 'POST') return;
    const { pathname } = new URL(request.url());
    if (pathname === '/translate') words.push(request.postDataJSON().Word);
    if (pathname === '/translate-all') words.push(...request.postDataJSON().Words);
  });
  return words;
}

// Where the input pane takes keys and pastes: its editing area, as a screen
// reader names it.
export const INPUT_BOX = '.the-input [role=textbox][aria-label="原名"]';

// Puts `text` into the input pane as a paste does, in one edit: typing a
// long list key by key would take minutes. The pane's element reads and
// sets the whole list as `value` (web/src/input_pane.js).
export function pasteText(page, text) {
  return page.evaluate((value) => {
    document.querySelector('.the-input').value = value;
  }, text);
}

// The input pane's whole list.
export function inputText(page) {
  return page.locator('.the-input').evaluate((pane) => pane.value);
}

// A page of the suite's program for one test, with the words it asks for.
export async function openRecordedPage(suite) {
  const page = await openPage(suite.browser, suite.program.url);
  return { page, requested: recordTranslateRequests(page) };
}

// Ends a test's page; a page that threw fails the test.
export async function closeCheckedPage(page) {
  assert.deepEqual(page.errors, [], 'the page threw');
  await page.close();
}

// The output pane's whole text, one line a row. The pane draws only the
// rows in sight; its element's `value` holds them all (web/src/output_pane.js).
export function outputText(page) {
  return page.locator('.the-output').evaluate((pane) => pane.value);
}

// Each note as the word, ": " and the text, without what the page adds
// to a refusal (its cause). A long list's notes come into the page as the
// reader scrolls to their end (web/src/notes_list.js); they are all brought
// in first.
export async function tipLines(page) {
  await page.evaluate(async () => {
    for (let more; (more = document.querySelector('.tips .notes-more'));) {
      more.scrollIntoView();
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    }
  });
  return page.locator('.tips .tip-line').allTextContents();
}

export async function waitForOutput(page, expected) {
  await waitFor(async () => (await outputText(page)) === expected, {
    what: `the output pane to read ${JSON.stringify(expected)} (it reads ${JSON.stringify(await outputText(page))})`,
  });
}

// What the server answers for one word, asked directly, to compare the
// page's panes with.
export async function translateDirectly(serverUrl, word) {
  const answer = await fetch(new URL('translate', serverUrl), {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ Word: word }),
  });
  return answer.json();
}

// A word as the notes echo it, by the page's own module (tested alone in
// modules/notes.test.mjs).
export { echoedWord };

// From now on, every text the page gives its output pane, as it gives it,
// in `window.outputsSeen`; `window.outputSetAt` is when it last did.
export function watchOutputs(page) {
  return page.evaluate(() => {
    window.outputsSeen = [];
    const pane = document.querySelector('.the-output');
    if (pane.watched) return;
    pane.watched = true;
    pane.addEventListener('lines', () => {
      window.outputsSeen.push(pane.value);
      window.outputSetAt = performance.now();
    });
  });
}

export function notesOf(record) {
  const notes = [];
  const word = echoedWord(record.Word);
  if (record.Err) notes.push(`${word}: ${record.Err}`);
  for (const comment of record.Comment ?? []) notes.push(`${word}: ${comment}`);
  return notes;
}

export function isRunning(child) {
  return child.exitCode === null && child.signalCode === null;
}

// A program (by default `zentok serve`) and a browser shared by one suite's
// tests: started before the first, stopped after the last.
export function programAndBrowser(start = startServer) {
  const suite = { program: undefined, browser: undefined };
  before(async () => {
    suite.program = await start();
    suite.browser = await launchBrowser();
  });
  after(async () => {
    await suite.browser?.close();
    await suite.program?.stop();
  });
  return suite;
}
