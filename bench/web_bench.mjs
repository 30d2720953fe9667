// The browser-only site in headless Chromium, served as tests/web/ serves it:
// the module's size (raw and gzip), the time from opening the page until it
// is usable (with ZENTOK_BIN, beside the desktop program's page, loads taken
// in turns), and how many names a second __translate gives, beside the
// native program on the same names.
//
//   ZENTOK_BIN=build/host/zentok node bench/web_bench.mjs [SECONDS] [LOADS]
//
// Build the site first (scripts/build-web.sh). SECONDS (default 5) is the
// length of each throughput run, LOADS (default 5) how many fresh page loads
// to time; medians are printed.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, LONG_WAIT_MS, startServer } from '../tests/browser/harness.mjs';
import { benchmarkNames, serveSite, siteDir } from '../tests/web/site.mjs';

const seconds = Number(process.argv[2] ?? 5);
const loads = Number(process.argv[3] ?? 5);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const module = fs.readFileSync(path.join(siteDir(), 'zentok.wasm'));
console.log(`zentok.wasm: ${module.length} bytes, ${zlib.gzipSync(module, { level: 9 }).length} gzip -9, ` +
  `${zlib.gzipSync(module, { level: 6 }).length} gzip -6`);

const names = benchmarkNames();
const site = await serveSite();
const desktop = process.env.ZENTOK_BIN ? await startServer(path.resolve(process.env.ZENTOK_BIN)) : null;
const browser = await launchBrowser();
try {
  // Usable: the application has mounted and shows the version, which it asks
  // the module (or the desktop program) for once the page has loaded.
  const pages = [['page usable after', site.url, []], ...(desktop ? [['desktop page usable after', desktop.url, []]] : [])];
  for (let i = 0; i < loads; ++i) {
    for (const [, url, usable] of pages) {
      const page = await browser.newPage();
      await page.goto(url);
      await page.waitForFunction(() => document.querySelector('.version')?.textContent.trim(), null, { timeout: LONG_WAIT_MS });
      usable.push(await page.evaluate(() => performance.now()));
      await page.close();
    }
  }
  for (const [what, , usable] of pages) {
    console.log(`${what}: median ${median(usable).toFixed(0)} ms (${usable.map((t) => t.toFixed(0)).join(', ')})`);
  }

  const page = await browser.newPage();
  await page.goto(site.url);
  await page.waitForFunction(() => typeof globalThis.__translate === 'function', null, { timeout: LONG_WAIT_MS });
  const start = await page.evaluate(async () => {
    const t0 = performance.now();
    const runtime = new globalThis.WasmRuntime();
    const { instance } = await WebAssembly.instantiateStreaming(fetch(globalThis.ZentokWebWasm), runtime.importObject);
    const t1 = performance.now();
    runtime.run(instance);
    return { instantiate: t1 - t0, run: performance.now() - t1 };
  });
  console.log(`module: fetch and instantiate ${start.instantiate.toFixed(0)} ms, start (tables and patterns) ${start.run.toFixed(0)} ms`);

  const rate = await page.evaluate(({ list, ms }) => {
    let done = 0;
    const t0 = performance.now();
    while (performance.now() - t0 < ms) {
      for (const name of list) globalThis.__translate(name);
      done += list.length;
    }
    return done / ((performance.now() - t0) / 1000);
  }, { list: names, ms: seconds * 1000 });
  console.log(`__translate in Chromium: ${Math.round(rate)} names/s`);
  await page.close();
} finally {
  await browser.close();
  await site.stop();
  await desktop?.stop();
}

if (process.env.ZENTOK_BIN) {
  // The same names through the native program, JSON records included; long
  // enough that its start-up is a small part.
  const rounds = Math.max(1, Math.round(seconds * 400));
  const input = Array(rounds).fill(names.join('\n')).join('\n') + '\n';
  const t0 = process.hrtime.bigint();
  execFileSync(process.env.ZENTOK_BIN, ['translate', '--json'], { input, maxBuffer: 1 << 30, stdio: ['pipe', 'ignore', 'ignore'] });
  const elapsed = Number(process.hrtime.bigint() - t0) / 1e9;
  console.log(`native zentok translate --json: ${Math.round((rounds * names.length) / elapsed)} names/s`);
}
