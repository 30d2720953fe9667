// The browser-only site as a visitor meets it: dist/web/ served by a plain
// static file server (Python's) on a loopback address other than 127.0.0.1,
// so that the page picks its `web` platform; and the native program's
// records to hold the module's answers against.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { LONG_WAIT_MS, requiredEnv } from '../browser/harness.mjs';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE_HOST = '127.0.0.2';

export function siteDir() {
  const dir = path.resolve(process.env.ZENTOK_WEB_DIR || path.join(repo, 'dist/web'));
  if (!fs.existsSync(path.join(dir, 'zentok.wasm'))) throw new Error(`${dir} holds no site; run scripts/build-web.sh`);
  return dir;
}

// `python3 -m http.server` on a port the system picks; its first line names it.
export async function serveSite(dir = siteDir()) {
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', SITE_HOST, '--directory', dir],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const url = await new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error(`no address from the static server:\n${out}`)), LONG_WAIT_MS);
    const read = (chunk) => {
      out += chunk;
      const found = out.match(/port (\d+)/);
      if (found) { clearTimeout(timer); resolve(`http://${SITE_HOST}:${found[1]}/`); }
    };
    child.stdout.on('data', read);
    child.stderr.on('data', read);
    exited.then((code) => { clearTimeout(timer); reject(new Error(`the static server exited with ${code}:\n${out}`)); });
  });
  // Its request log is not read; keep the pipes flowing.
  child.stdout.resume();
  child.stderr.resume();
  return { url, stop: () => { child.kill('SIGKILL'); return exited; } };
}

export function benchmarkNames() {
  return fs.readFileSync(path.join(repo, 'bench/names.txt'), 'utf8').split('\n').filter((line) => line !== '');
}

// `zentok translate --json` (with `--explain`: the explanations): one JSON
// text per word, each ending in a line feed, exactly as /translate (or
// /explain) answers it.
export function nativeRecordTexts(words, { explain = false } = {}) {
  const binary = path.resolve(requiredEnv('ZENTOK_BIN'));
  const args = ['translate', '--json', ...(explain ? ['--explain'] : [])];
  const out = execFileSync(binary, args, { input: words.join('\n') + '\n', maxBuffer: 64 << 20 });
  const texts = out.toString('utf8').split(/(?<=\n)/);
  if (texts.length !== words.length) throw new Error(`${binary} answered ${texts.length} records for ${words.length} words`);
  return texts;
}

// Runs a fresh runtime of the module in the page, as the page itself does,
// and returns the module's JSON text for every word: its /translate record,
// or with `explain` its /explain record.
export function moduleRecordTexts(page, words, { explain = false } = {}) {
  return page.evaluate(async ({ list, method }) => {
    const runtime = new globalThis.WasmRuntime();
    const module = await WebAssembly.instantiateStreaming(fetch(globalThis.ZentokWebWasm), runtime.importObject);
    runtime.run(module.instance);
    return list.map((word) => runtime[method](word));
  }, { list: words, method: explain ? 'explainJson' : 'translateJson' });
}
