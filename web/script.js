'use strict';

// The page talks to whichever back end it was opened from through three
// operations; each platform implements them in its own way.

async function post(url, body) {
  const init = { method: 'POST', headers: { 'Content-Type': 'application/json' } };
  if (body !== undefined) init.body = JSON.stringify(body);
  const answer = await fetch(url, init);
  return answer.json();
}

const APIs = {
  // Served by the desktop program on the loopback address.
  native: {
    version: () => post('./version'),
    latest: () => post('./latest'),
    translate: (word) => post('./translate', { Word: word }),
  },
  // Opened straight from disk with no back end: echoes, so the page can be
  // looked at without a server.
  dummy: {
    version: async () => 'DUMMY',
    latest: async () => ({ Latest: 'DUMMY', ReleaseURL: '' }),
    translate: async (word) => ({
      Word: word, Translated: word.toUpperCase(), Comment: [], Debug: [], Err: '',
    }),
  },
  // The browser-only build, whose web-assembly module defines these globals.
  web: {
    version: async () => globalThis.__version(),
    latest: async () => globalThis.__latest(),
    translate: async (word) => globalThis.__translate(word),
  },
};

let API = APIs.dummy;

const WATCHDOG_FEED_INTERVAL_MS = 1000;

// The desktop program ends itself a few seconds after the last page's socket
// to it has closed, so the page holds one for its whole life and writes to
// it every second.
function feedWatchdog() {
  const socket = new WebSocket('ws://' + location.host + '/feeddog');
  setInterval(() => {
    // Sending before the handshake completes throws; the next tick retries.
    if (socket.readyState === WebSocket.OPEN) socket.send('OK');
  }, WATCHDOG_FEED_INTERVAL_MS);
}

async function guess_platform() {
  if (location.hostname === '127.0.0.1' || location.hostname === 'localhost') {
    feedWatchdog();
    return 'native';
  }
  if (location.protocol === 'file:' && typeof globalThis.WasmRuntime !== 'function') {
    return 'dummy';
  }
  const runtime = new globalThis.WasmRuntime();
  const module = await WebAssembly.instantiateStreaming(fetch(globalThis.ZentokWebWasm), runtime.importObject);
  runtime.run(module.instance);
  return 'web';
}

// Answers by exact line text, shared by every pass. Emptied whole when it
// grows past the bound rather than evicting entry by entry.
const CACHE_BOUND = 10000;
const cached = new Map();
// Requests still on their way, so that overlapping passes share one request
// for the same line instead of sending it twice.
const pending = new Map();

function translateLine(line) {
  if (!pending.has(line)) {
    const request = API.translate(line)
      .then((record) => {
        if (isTranslation(record)) cached.set(line, record);
        return record;
      })
      .finally(() => pending.delete(line));
    pending.set(line, request);
  }
  return pending.get(line);
}

function isTranslation(record) {
  return record !== null && typeof record === 'object' && typeof record.Translated === 'string';
}

// An answer that is not a translation (the server's own error answer) is
// shown as a note on its line and not cached, so the next pass asks again.
function asTranslation(line, record) {
  if (isTranslation(record)) return record;
  const reason = record && typeof record.message === 'string' ? record.message : '无效的应答';
  return { Word: line, Translated: '', Comment: null, Debug: null, Err: '服务器未能转写此行（' + reason + '）' };
}

function noteLines(records) {
  const notes = [];
  for (const record of records) {
    if (record.Err) notes.push(record.Word + ': ' + record.Err);
    for (const comment of record.Comment ?? []) notes.push(record.Word + ': ' + comment);
  }
  return notes;
}

// The release site's file should hold exactly a version text such as
// "v1.2（公开测试版）". A failed check ("unknown"), an error page, or the
// running version with a line break at its end must not offer a download.
const VERSION_SHAPE = /^v\d+(\.\d+)*[^\r\n]*$/;

function isOtherRelease(running, published) {
  const latest = String(published ?? '').trim();
  return VERSION_SHAPE.test(latest) && latest !== String(running ?? '').trim();
}

// Every input event starts a pass; a pass that finishes after a newer one
// has started must leave the newer one's output alone.
let latestPass = 0;

const App = {
  data() {
    return {
      version: '',
      contentScrollTop: 0,
      input: '',
      output: '',
      tips: [],
      updatable: false,
      release_url: '',
    };
  },
  async mounted() {
    this.version = await API.version();
    const latest = await API.latest();
    this.updatable = isOtherRelease(this.version, latest.Latest);
    this.release_url = latest.ReleaseURL;
  },
  methods: {
    async onInputChange() {
      const pass = ++latestPass;
      if (cached.size > CACHE_BOUND) cached.clear();
      const records = [];
      try {
        for (const line of this.input.split('\n')) {
          const record = cached.has(line) ? cached.get(line) : await translateLine(line);
          records.push(asTranslation(line, record));
        }
      } catch (error) {
        // The server is gone: keep what is shown.
        console.warn('translation pass stopped:', error);
        return;
      }
      if (pass !== latestPass) return;
      this.output = records.map((record) => record.Translated).join('\n');
      this.tips = noteLines(records);
      // Typing or pasting may have scrolled the input pane to its caret while
      // the output pane was still too short to follow.
      await this.$nextTick();
      this.$refs.output.scrollTop = this.$refs.input.scrollTop;
    },
  },
};

// Shown in place of the application when the browser-only build cannot
// start, instead of a page that never answers.
function showStartFailure(error) {
  console.error('the page cannot start:', error);
  const notice = document.createElement('div');
  notice.className = 'start-failure';
  notice.textContent = typeof WebAssembly === 'object'
    ? '砚舟网页版未能启动：' + error.message
    : '此浏览器不能运行 WebAssembly，无法使用砚舟网页版。请换用支持 WebAssembly 的新版浏览器。';
  // The application's raw template would only confuse.
  document.getElementById('app').replaceWith(notice);
}

window.addEventListener('load', async () => {
  let platform;
  try {
    platform = await guess_platform();
  } catch (error) {
    showStartFailure(error);
    return;
  }
  console.log('platform:', platform);
  API = APIs[platform];
  Vue.createApp(App).use(ElementPlus).mount('#app');
});
