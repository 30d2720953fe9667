// The page as the browser-only site serves it: the same page, script and
// style as the desktop program's, with lighter copies of its libraries, so
// that a visitor's browser has far less script to compile and run before the
// page is usable (the desktop program keeps its files as they are):
//
//   3rd/vue/vue.global.prod.js                Vue's own production build
//   3rd/element-plus/element-plus.page.min.js the Element Plus components
//       the page's templates use (every <el-…> tag in web/index.html and
//       the modules of web/src/), bundled with esbuild from the package's ES modules
//       and installed by Element Plus's own installer; Vue is the global one
//   index.html                                loads these two instead, and
//       fetches the module while the libraries load
//   3rd/*/download.txt                        where each file came from
//
//   node wasm/site_page.mjs SOURCE_DIR OUT_DIR
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';

const [sourceDir, outDir] = process.argv.slice(2);
if (!sourceDir || !outDir) {
  console.error('usage: node wasm/site_page.mjs SOURCE_DIR OUT_DIR');
  process.exit(2);
}
const require = createRequire(path.join(path.resolve(sourceDir), 'package.json'));
const esbuild = require('esbuild');
const read = (file) => fs.readFileSync(path.join(sourceDir, file), 'utf8');
const packageDir = (name) => path.dirname(require.resolve(`${name}/package.json`));
const versionOf = (name) => JSON.parse(fs.readFileSync(path.join(packageDir(name), 'package.json'), 'utf8')).version;
const write = (file, text) => {
  const target = path.join(outDir, file);
  fs.mkdirSync(path.dirname(target), { recursive: true });
  fs.writeFileSync(target, text);
};

const VUE = './3rd/vue/vue.global.js';
const VUE_SITE = './3rd/vue/vue.global.prod.js';
const ELEMENT_PLUS = './3rd/element-plus/index.full.js';
const ELEMENT_PLUS_SITE = './3rd/element-plus/element-plus.page.min.js';

// <el-progress> → ElProgress: the names Element Plus exports its components by.
function componentsOfPage() {
  const tags = new Set();
  const modules = fs.readdirSync(path.join(sourceDir, 'web/src')).filter((name) => name.endsWith('.js'));
  for (const file of ['web/index.html', ...modules.map((name) => `web/src/${name}`)]) {
    for (const [, tag] of read(file).matchAll(/<el-([a-z][a-z-]*)/g)) tags.add(tag);
  }
  if (tags.size === 0) throw new Error('no <el-…> tag in the page: is this the right source folder?');
  return [...tags].sort().map((tag) => 'El' + tag.split('-').map((part) => part[0].toUpperCase() + part.slice(1)).join(''));
}

// Every name the global build of Vue defines, so that the bundle imports
// them from the page's own `Vue` rather than carrying a second Vue.
function globalVueNames() {
  const context = {};
  vm.createContext(context);
  vm.runInContext(fs.readFileSync(path.join(packageDir('vue'), 'dist/vue.global.prod.js'), 'utf8'), context);
  return Object.keys(context.Vue).filter((name) => /^[A-Za-z_$][\w$]*$/.test(name));
}

const globalVue = {
  name: 'global-vue',
  setup(build) {
    build.onResolve({ filter: /^vue$/ }, () => ({ path: 'vue', namespace: 'global-vue' }));
    build.onLoad({ filter: /.*/, namespace: 'global-vue' }, () => ({
      contents: `const Vue = globalThis.Vue;\nexport const { ${globalVueNames().join(', ')} } = Vue;\nexport default Vue;\n`,
      loader: 'js',
    }));
  },
};

// Each component from the module that the package's index takes it from:
// through the index itself, the bundle would keep every component.
function componentImports(components) {
  const index = fs.readFileSync(path.join(packageDir('element-plus'), 'es/index.mjs'), 'utf8');
  const modules = new Map();
  for (const [, names, module] of index.matchAll(/export \{([^}]*)\} from '(\.\/[^']+)'/g)) {
    for (const name of names.split(',')) modules.set(name.trim(), module);
  }
  return components.map((name) => {
    if (!modules.has(name)) throw new Error(`element-plus exports no ${name} (from a <el-…> tag of the page)`);
    return `import { ${name} } from 'element-plus/es/${modules.get(name).slice(2)}';\n`;
  }).join('');
}

const components = componentsOfPage();
const bundle = await esbuild.build({
  stdin: {
    contents: `import { makeInstaller } from 'element-plus/es/make-installer.mjs';\n${componentImports(components)}` +
      `export default makeInstaller([${components.join(', ')}]);\n`,
    resolveDir: path.resolve(sourceDir),
  },
  bundle: true,
  minify: true,
  format: 'iife',
  globalName: 'ElementPlus',
  // The page calls ElementPlus.install, as with the full build.
  footer: { js: 'ElementPlus=ElementPlus.default;' },
  // Element Plus's own browser builds are written for ES2018 browsers.
  target: 'es2018',
  define: { 'process.env.NODE_ENV': '"production"' },
  plugins: [globalVue],
  legalComments: 'none',
  write: false,
  logLevel: 'error',
});
const elementPlus = versionOf('element-plus');
const vue = versionOf('vue');
write(ELEMENT_PLUS_SITE, bundle.outputFiles[0].text);
write(VUE_SITE, fs.readFileSync(path.join(packageDir('vue'), 'dist/vue.global.prod.js')));
write('3rd/vue/download.txt', `npm: vue@${vue} dist/vue.global.prod.js\n`);
write('3rd/element-plus/download.txt',
  `npm: element-plus@${elementPlus} es/ (${components.join(', ')}), bundled by esbuild@${versionOf('esbuild')} into ${path.basename(ELEMENT_PLUS_SITE)}\n` +
  `npm: element-plus@${elementPlus} dist/index.css\n`);

// The module's address, as the page will fetch it.
const moduleAddress = read('wasm/zentok-web-wasm.js').match(/ZentokWebWasm = '([^']+)'/)?.[1];
if (!moduleAddress) throw new Error('wasm/zentok-web-wasm.js names no module address');

let page = read('web/index.html');
for (const [from, to] of [[VUE, VUE_SITE], [ELEMENT_PLUS, ELEMENT_PLUS_SITE]]) {
  const tag = `<script src="${from}"></script>`;
  if (!page.includes(tag)) throw new Error(`web/index.html no longer has ${tag}`);
  page = page.replace(tag, `<script src="${to}"></script>`);
}
// The page asks for the module only once everything has loaded; fetched
// beside the libraries, it is there by then. Asked for after them, it does
// not hold them up. `crossorigin` matches the credentials mode of fetch(),
// or the browser would fetch the module twice.
if (page.split('</head>').length !== 2) throw new Error('web/index.html has no single </head>');
page = page.replace('</head>', `  <link rel="preload" href="${moduleAddress}" as="fetch" type="application/wasm" crossorigin>\n</head>`);
write('index.html', page);
