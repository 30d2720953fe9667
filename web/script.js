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
    explain: (word) => post('./explain', { Word: word }),
  },
  // Opened straight from disk with no back end: echoes, so the page can be
  // looked at without a server.
  dummy: {
    version: async () => 'DUMMY',
    latest: async () => ({ Latest: 'DUMMY', ReleaseURL: '' }),
    translate: async (word) => ({
      Word: word, Translated: word.toUpperCase(), Comment: [], Debug: [], Err: '',
    }),
    explain: async (word) => ({
      Word: word, Translated: word.toUpperCase(), Comment: [], Debug: [], Err: '',
      SpecialInput: null, Screening: null, Stages: [], StagesOmitted: false, Notes: [],
    }),
  },
  // The browser-only build, whose web-assembly module defines these globals.
  web: {
    version: async () => globalThis.__version(),
    latest: async () => globalThis.__latest(),
    translate: async (word) => globalThis.__translate(word),
    explain: async (word) => globalThis.__explain(word),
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

// The explanation panel: why one line of the output came out as it did,
// stage by stage, with every rule that changed the text and the table line it
// is written on. Closed until the user clicks a line of the output pane; it
// then follows that line as the text changes. Its requests run beside the
// translation passes and never hold them up.

const STAGE_TITLES = ['重音统一', '大小写统一', '拉丁语拼写', '希腊字母转写', '鼻音同化', '音节转汉字', '鼻音韵尾', 'e–n 合并', '介音与分音符'];
const NOTE_REASONS = { 'greek-name': '原文含 rh', 'final-syllable': '译名以“昂”结尾', 'old-name': '旧译名表' };
const EXPLANATION_CACHE_BOUND = 200;
const explanations = new Map();

function isExplanation(record) {
  return isTranslation(record) && 'Stages' in record && Array.isArray(record.Notes);
}

async function explanationOf(word) {
  if (explanations.has(word)) return explanations.get(word);
  const record = await API.explain(word);
  if (isExplanation(record)) {
    if (explanations.size >= EXPLANATION_CACHE_BOUND) explanations.clear();
    explanations.set(word, record);
  }
  return record;
}

function tableLine(rule) {
  return rule.File === null ? '无对应音节' : `${rule.File}:${rule.Line}`;
}

// The line of a text area's text that its caret stands on, from 0.
function caretLine(textarea) {
  return textarea.value.slice(0, textarea.selectionStart).split('\n').length - 1;
}

const ExplainPanel = {
  props: { line: { type: Number, required: true }, word: { type: String, required: true } },
  emits: ['close'],
  data() {
    return { record: null, problem: '' };
  },
  watch: {
    word: { handler: 'load', immediate: true },
  },
  methods: {
    async load() {
      const asked = this.word;
      let record;
      try {
        record = await explanationOf(asked);
      } catch (error) {
        record = null;
      }
      if (asked !== this.word) return;  // the line has changed since
      this.record = isExplanation(record) ? record : null;
      this.problem = this.record ? '' : '未能取得此行的转写过程。';
    },
    stageTitle(stage) {
      return STAGE_TITLES[stage.Stage - 1] ?? '';
    },
    tableLine,
    noteReason(note) {
      return NOTE_REASONS[note.Reason] ?? note.Reason;
    },
  },
  template: `
    <div class="block-1 explain-panel">
      <div class="explain-head">
        <span class="block-title">第 {{ line + 1 }} 行的转写过程</span>
        <button type="button" class="explain-close" @click="$emit('close')">关闭</button>
      </div>
      <div v-if="problem" class="explain-problem">{{ problem }}</div>
      <template v-else-if="record">
        <div class="explain-word"><span class="explain-input">{{ record.Word }}</span> → <span class="explain-result">{{ record.Translated }}</span></div>
        <div v-if="record.SpecialInput" class="explain-special">特殊输入：整行是固定词语，直接给出其说明，不经转写步骤。</div>
        <div v-if="record.Screening" class="explain-screening">未转写：含有字符“{{ record.Screening.Character }}”（{{ record.Screening.CodePoint }}），属于字符集 {{ record.Screening.Set }}。{{ record.Screening.Message }}</div>
        <div v-if="record.StagesOmitted" class="explain-omitted">此行过长，不逐条列出各步骤的规则。</div>
        <ol v-if="record.Stages" class="explain-stages">
          <li v-for="stage in record.Stages" :key="stage.Stage" class="explain-stage">
            <div class="explain-stage-head">
              <span class="explain-stage-name">{{ stage.Stage }}. {{ stageTitle(stage) }}（{{ stage.File }}）</span>
              <span class="explain-stage-output">{{ stage.Output }}</span>
            </div>
            <table v-if="stage.Rules.length || stage.Keys.length" class="explain-rules">
              <tr v-for="(rule, index) in stage.Rules" :key="'r' + index" class="explain-rule">
                <td class="explain-where">{{ tableLine(rule) }}</td>
                <td class="explain-sides">{{ rule.Left }} → {{ rule.Right }}</td>
                <td class="explain-change">{{ rule.Before }} ⇒ {{ rule.After }}</td>
              </tr>
              <tr v-for="(key, index) in stage.Keys" :key="'k' + index" class="explain-rule">
                <td class="explain-where">{{ tableLine(key) }}</td>
                <td class="explain-sides">{{ key.Left }} → {{ key.Right }}</td>
                <td></td>
              </tr>
            </table>
            <div v-else class="explain-unchanged">无规则改动</div>
          </li>
        </ol>
        <ul v-if="record.SpecialInput || record.Notes.length" class="explain-notes">
          <li v-if="record.SpecialInput" class="explain-note">{{ record.SpecialInput.Note }}</li>
          <li v-for="(note, index) in record.Notes" :key="index" class="explain-note">
            {{ note.Text }}<span class="explain-note-reason">（{{ noteReason(note) }}<template v-if="note.File">，{{ tableLine(note) }}：{{ note.Left }} ~ {{ note.Right }}</template>）</span>
          </li>
        </ul>
      </template>
      <div v-else class="explain-waiting">……</div>
    </div>`,
};

// Every input event starts a pass; a pass that finishes after a newer one
// has started must leave the newer one's output alone.
let latestPass = 0;

const App = {
  components: { ExplainPanel },
  data() {
    return {
      version: '',
      contentScrollTop: 0,
      input: '',
      output: '',
      tips: [],
      updatable: false,
      release_url: '',
      shownLines: [''],    // the input lines that the output pane shows
      explainedLine: null, // the output line whose explanation is open
    };
  },
  async mounted() {
    this.version = await API.version();
    const latest = await API.latest();
    this.updatable = isOtherRelease(this.version, latest.Latest);
    this.release_url = latest.ReleaseURL;
  },
  computed: {
    explainedWord() {
      if (this.explainedLine === null) return null;
      return this.shownLines[Math.min(this.explainedLine, this.shownLines.length - 1)];
    },
  },
  methods: {
    // A click opens the line's explanation; with the panel open, the arrow
    // keys move it along with the caret, and Enter opens it from the keyboard.
    explainCaretLine(event) {
      if (event.type === 'keyup' && this.explainedLine === null && event.key !== 'Enter') return;
      this.explainedLine = Math.min(caretLine(event.target), this.shownLines.length - 1);
    },
    async onInputChange() {
      const pass = ++latestPass;
      if (cached.size > CACHE_BOUND) cached.clear();
      const records = [];
      const lines = this.input.split('\n');
      try {
        for (const line of lines) {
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
      this.shownLines = lines;
      this.tips = noteLines(records);
      // Typing or pasting may have scrolled the input pane to its caret while
      // the output pane was still too short to follow.
      await this.$nextTick();
      this.$refs.output.scrollTop = this.$refs.input.scrollTop;
    },
  },
};

window.addEventListener('load', async () => {
  const platform = await guess_platform();
  console.log('platform:', platform);
  API = APIs[platform];
  Vue.createApp(App).use(ElementPlus).mount('#app');
});
