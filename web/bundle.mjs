// Bundles the page's modules (web/src/, from main.js) into the one script
// that index.html loads: the desktop program embeds it and the browser-only
// site serves it. Vue and Element Plus stay the page's own global scripts.
//
//   node web/bundle.mjs OUT_FILE
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SOURCE_DIR = path.join(here, 'src');

// The bundled script's text.
export async function bundlePage() {
  const esbuild = createRequire(import.meta.url)('esbuild');
  const result = await esbuild.build({
    entryPoints: [path.join(SOURCE_DIR, 'main.js')],
    bundle: true,
    format: 'iife',
    // Firefox ESR and the Chromium of Debian's stable release, which both run
    // the modules' syntax as written.
    target: ['chrome100', 'firefox102'],
    charset: 'utf8',
    // The input pane's editor is most of it; a visitor of the site loads
    // a third as much.
    minify: true,
    legalComments: 'none',
    banner: { js: '// Bundled from web/src/ by web/bundle.mjs: edit the modules there.' },
    write: false,
    logLevel: 'error',
  });
  return result.outputFiles[0].text;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [outFile] = process.argv.slice(2);
  if (!outFile) {
    console.error('usage: node web/bundle.mjs OUT_FILE');
    process.exit(2);
  }
  const text = await bundlePage();
  fs.mkdirSync(path.dirname(outFile), { recursive: true });
  fs.writeFileSync(outFile, text);
}
