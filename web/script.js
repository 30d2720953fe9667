'use strict';

// The page talks to whichever back end it was opened from through three
// operations; each platform implements them in its own way.

async function post(url, body) {
  const init = { method: 'POST', headers: { 'Content-Type': 'application/json' } };
  if (body !== undefined) init.body = JSON.stringify(body);
  const answer = await fetch(url, init);
  return answer.json();
}

// The records of a batch of lines, one for each, in order. An answer that is
// not such a list (an error answer, or a body that is not JSON at all) stands
// for every line of the batch, so that each shows it as a note.
async function postBatch(url, words) {
  const answer = await fetch(url, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ Words: words }),
  });
  const records = await answer.json().catch(() => ({ message: `${answer.status} ${answer.statusText}` }));
  return Array.isArray(records) && records.length === words.length ? records : words.map(() => records);
}

// Back ends that answer one line at a time, asked in turn. Awaiting a timer
// first lets the page handle typing between two batches.
async function oneByOne(api, words) {
  await new Promise((resolve) => setTimeout(resolve));
  const records = [];
  for (const word of words) records.push(await api.translate(word));
  return records;
}

const APIs = {
  // Served by the desktop program on the loopback address.
  native: {
    version: () => post('./version'),
    latest: () => post('./latest'),
    translate: (word) => post('./translate', { Word: word }),
    explain: (word) => post('./explain', { Word: word }),
    translateAll: (words) => postBatch('./translate-all', words),
    // What a request that fails outright means here.
    unreachable: '砚舟程序已停止，请重新启动后刷新本页',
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
    translateAll: (words) => oneByOne(APIs.dummy, words),
    unreachable: '砚舟网页版出错，请刷新本页',
  },
  // The browser-only build, whose web-assembly module defines these globals.
  web: {
    version: async () => globalThis.__version(),
    latest: async () => globalThis.__latest(),
    translate: async (word) => globalThis.__translate(word),
    explain: async (word) => globalThis.__explain(word),
    translateAll: (words) => oneByOne(APIs.web, words),
    unreachable: '砚舟网页版出错，请刷新本页',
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
// Requests still on their way, by line, so that overlapping passes share one
// request for the same line instead of sending it twice.
const pending = new Map();

// The bounds of one batch, within the desktop program's bounds on one
// request (1000 words, 64 KiB): a longer list goes in several batches.
const BATCH_WORDS = 1000;
const BATCH_BYTES = 32 * 1024;
// {"Words":[]}; each line adds its JSON text and a comma.
const BATCH_FRAME_BYTES = 12;

// Bytes of a text in UTF-8; a surrogate pair counts 2 + 2.
function utf8Length(text) {
  let bytes = 0;
  for (let i = 0; i < text.length; ++i) {
    const unit = text.charCodeAt(i);
    bytes += unit < 0x80 ? 1 : unit < 0x800 || (unit >= 0xd800 && unit <= 0xdfff) ? 2 : 3;
  }
  return bytes;
}

// Consecutive runs of `lines`, each within the batch bounds. A line too long
// for any batch goes alone, and the back end answers it as it will.
function batchesOf(lines) {
  const batches = [];
  let batch = [];
  let bytes = BATCH_FRAME_BYTES;
  for (const line of lines) {
    const size = utf8Length(JSON.stringify(line)) + 1;
    if (batch.length === BATCH_WORDS || (batch.length > 0 && bytes + size > BATCH_BYTES)) {
      batches.push(batch);
      batch = [];
      bytes = BATCH_FRAME_BYTES;
    }
    batch.push(line);
    bytes += size;
  }
  if (batch.length > 0) batches.push(batch);
  return batches;
}

// Batches of one pass on their way at once: the server translates one while
// the page reads the answer to another.
const BATCHES_AT_ONCE = 2;

// Asks for `lines` (distinct, none cached or pending) in batches, and enters
// each line's answer in `pending` at once.
function requestLines(lines) {
  const lanes = Array.from({ length: BATCHES_AT_ONCE }, () => Promise.resolve());
  batchesOf(lines).forEach((batch, b) => {
    // A lane asks for its next batch once its last one has arrived.
    const answered = lanes[b % BATCHES_AT_ONCE].then(() => API.translateAll(batch));
    lanes[b % BATCHES_AT_ONCE] = answered.catch(() => {});
    batch.forEach((line, k) => {
      const request = answered
        .then((records) => {
          if (isTranslation(records[k])) cached.set(line, records[k]);
          return records[k];
        })
        .finally(() => pending.delete(line));
      pending.set(line, request);
    });
  });
}

// Each line's record, in order: from the cache, from a request still on its
// way, or from a new request for every line that has neither. `onProgress`
// hears how many lines have their record so far.
async function recordsFor(lines, onProgress = () => {}) {
  const asked = new Set();
  for (const line of lines) {
    if (!cached.has(line) && !pending.has(line)) asked.add(line);
  }
  requestLines([...asked]);

  const records = new Array(lines.length);
  let done = 0;
  const waits = [];
  lines.forEach((line, i) => {
    if (cached.has(line)) {
      records[i] = cached.get(line);
      done += 1;
      return;
    }
    waits.push(pending.get(line).then((record) => {
      records[i] = asTranslation(line, record);
      done += 1;
      onProgress(done);
    }));
  });
  onProgress(done);
  await Promise.all(waits);
  return records;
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

// Characters that a name may hold without the user seeing them: spaces of
// every kind, tabs, zero-width and other format characters, controls. The
// notes echo each as a visible mark, so that a refused line shows why.
const INVISIBLE = /[\p{White_Space}\p{Cc}\p{Cf}]/gu;
const INVISIBLE_MARKS = { ' ': '␣', '\t': '⇥' };
const OTHER_INVISIBLE_MARK = '⍽';

function codePoint(character) {
  return 'U+' + character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0');
}

function visibleCharacter(character) {
  return character.match(INVISIBLE) ? INVISIBLE_MARKS[character] ?? OTHER_INVISIBLE_MARK : character;
}

// "Κροῖσος " as "Κροῖσος␣ (U+0020)": the marks, then each invisible
// character's code point once.
function echoedWord(word) {
  const invisible = [...new Set(word.match(INVISIBLE) ?? [])];
  const marked = word.replace(INVISIBLE, visibleCharacter);
  return invisible.length ? `${marked} (${invisible.map(codePoint).join(', ')})` : marked;
}

// The note lines of a pass, in line order, each with the line it belongs
// to: a line's error first, then its notes, then where the form an opened
// name index gives for it (`chosen`, by line) differs from the scheme's.
function noteLines(records, chosen = null) {
  const notes = [];
  records.forEach((record, line) => {
    const word = echoedWord(record.Word);
    if (record.Err) notes.push({ line, word, text: record.Err, error: true, refused: record.Word });
    for (const comment of record.Comment ?? []) notes.push({ line, word, text: comment, error: false });
    const difference = chosen && differenceNote(record, chosen[line]);
    if (difference) notes.push({ line, word, text: difference, error: false, differs: true });
  });
  return notes;
}

// The screening sets as the explanation names them, in words a user knows.
const SCREENING_SETS = {
  spellingChars: '不用于拉丁语、古希腊语拼写的字符（如空格、w、ß、ç）',
  quoteChars: '弯引号（易与希腊语气符混淆）',
  stigmaChars: '希腊字母 στίγμα（ϛ）',
  cyrillicChars: '形似拉丁字母或希腊字母的西里尔字母',
};

function screeningSetName(set) {
  return SCREENING_SETS[set] ?? set;
}

// Why a refused line was refused: the character, as the notes show it, with
// its code point and the set it belongs to. Asked only for the first lines
// of a long list, which are enough to show what is wrong.
const CAUSES_PER_PASS = 50;

function refusalCause(screening) {
  return `拒绝的字符：“${visibleCharacter(screening.Character)}”（${screening.CodePoint}），属于${screeningSetName(screening.Set)}。`;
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

// The line of a text area under a click or a tap, from 0. A tap on a
// read-only pane does not always move its caret, so the caret cannot say.
function pointedLine(textarea, clientY) {
  const style = getComputedStyle(textarea);
  const top = textarea.getBoundingClientRect().top + parseFloat(style.borderTopWidth) + parseFloat(style.paddingTop);
  return Math.max(0, Math.floor((clientY - top + textarea.scrollTop) / parseFloat(style.lineHeight)));
}

// Puts the caret at the start of line `line` (from 0) of a text area.
function putCaretOnLine(textarea, line) {
  const start = textarea.value.split('\n').slice(0, line).reduce((offset, text) => offset + text.length + 1, 0);
  textarea.setSelectionRange(start, start);
}

const ExplainPanel = {
  props: { line: { type: Number, required: true }, word: { type: String, required: true } },
  emits: ['close', 'shown', 'unreachable'],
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
        this.$emit('unreachable');
      }
      if (asked !== this.word) return;  // the line has changed since
      this.record = isExplanation(record) ? record : null;
      this.problem = this.record ? '' : '未能取得此行的转写过程。';
      // For screen readers, which do not see the panel appear.
      this.$emit('shown', `第 ${this.line + 1} 行的转写过程：`
        + (this.record ? `${this.record.Word} → ${this.record.Translated || '未转写'}` : this.problem));
    },
    stageTitle(stage) {
      return STAGE_TITLES[stage.Stage - 1] ?? '';
    },
    tableLine,
    visibleCharacter,
    screeningSetName,
    noteReason(note) {
      return NOTE_REASONS[note.Reason] ?? note.Reason;
    },
  },
  template: `
    <section class="block-1 explain-panel" aria-labelledby="explain-title" @keydown.esc="$emit('close')">
      <div class="explain-head">
        <span id="explain-title" class="block-title" role="heading" aria-level="2">第 {{ line + 1 }} 行的转写过程</span>
        <button type="button" class="explain-close" @click="$emit('close')">关闭</button>
      </div>
      <div v-if="problem" class="explain-problem">{{ problem }}</div>
      <template v-else-if="record">
        <div class="explain-word"><span class="explain-input">{{ record.Word }}</span> → <span class="explain-result">{{ record.Translated }}</span></div>
        <div v-if="record.SpecialInput" class="explain-special">特殊输入：整行是固定词语，直接给出其说明，不经转写步骤。</div>
        <div v-if="record.Screening" class="explain-screening">未转写：含有字符“{{ visibleCharacter(record.Screening.Character) }}”（{{ record.Screening.CodePoint }}），属于{{ screeningSetName(record.Screening.Set) }}。{{ record.Screening.Message }}</div>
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
    </section>`,
};

// Every input event starts a pass; a pass that finishes after a newer one
// has started must leave the newer one's output alone.
let latestPass = 0;

// How far the newest pass has got, shown only once a pass has run for a
// while: a quick pass leaves the page as it is.
const PROGRESS_DELAY_MS = 300;
const passProgress = Vue.reactive({ shown: false, done: 0, total: 0 });
let progressTimer = null;

// Called as pass `pass` starts over `total` lines. An unfinished older pass
// hands its indicator on, so typing during a long pass does not hide it.
function followProgress(pass, total) {
  passProgress.done = 0;
  passProgress.total = total;
  if (!passProgress.shown && progressTimer === null) {
    progressTimer = setTimeout(() => {
      progressTimer = null;
      passProgress.shown = true;
    }, PROGRESS_DELAY_MS);
  }
  return {
    update(done) {
      if (pass === latestPass) passProgress.done = done;
    },
    end() {
      if (pass !== latestPass) return;
      clearTimeout(progressTimer);
      progressTimer = null;
      passProgress.shown = false;
    },
  };
}

const PassProgress = {
  template: `
    <div v-if="progress.shown" class="pass-progress">
      <el-progress :percentage="percentage" :format="label" :stroke-width="10" color="rgb(165, 0, 33)"
                   aria-label="转写进度" :aria-valuetext="'已转写 ' + label()"></el-progress>
    </div>`,
  setup() {
    const percentage = Vue.computed(() =>
      (passProgress.total ? Math.floor((100 * passProgress.done) / passProgress.total) : 0));
    const label = () => `${passProgress.done} / ${passProgress.total}`;
    return { progress: passProgress, percentage, label };
  },
};

// The export: one row per input line with its name, translation, error and
// notes, as CSV (RFC 4180) in UTF-8 with a byte-order mark, which spreadsheet
// programs need to read it as UTF-8.
const EXPORT_HEADER = ['原名', '译名', '错误', '提示'];

// Every field quoted, quotes doubled. A field that a spreadsheet would take
// for a formula (a pasted "=HYPERLINK(…)", which the scheme carries through
// into its translation too) gets a leading apostrophe, which makes it plain
// text; no real name begins so.
function csvField(text) {
  const safe = /^[=+\-@\t\r]/.test(text) ? `'${text}` : text;
  return `"${safe.replaceAll('"', '""')}"`;
}

// With the chosen forms of an opened name index, two more columns say
// what was given and whether it agrees.
function exportText(records, chosen = null) {
  const rows = [chosen ? [...EXPORT_HEADER, ...INDEX_EXPORT_COLUMNS] : EXPORT_HEADER];
  records.forEach((record, line) => {
    const row = [record.Word, record.Translated, record.Err, (record.Comment ?? []).join('\n')];
    rows.push(chosen ? [...row, ...indexExportCells(record, chosen[line])] : row);
  });
  return '\ufeff' + rows.map((row) => row.map(csvField).join(',') + '\r\n').join('');
}

// 砚舟-2026-12-15.csv, by the local date.
function exportName(now = new Date()) {
  const two = (n) => String(n).padStart(2, '0');
  return `砚舟-${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}.csv`;
}

function download(name, text) {
  const url = URL.createObjectURL(new Blob([text], { type: 'text/csv;charset=utf-8' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.click();
  // The download has taken its copy once the click has been handled.
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// Where the page stacks its panes one above the other; style.css holds the
// same width.
const stackedQuery = window.matchMedia('(max-width: 699px)');

const App = {
  components: { ExplainPanel, PassProgress },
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
      announcement: '',    // what screen readers are told of the panel
      usageOpen: false,    // the usage notes, where they are folded
      stacked: stackedQuery.matches,
      causes: {},          // why each refused line was refused, by its text
      unreachable: '',     // why the page cannot reach its back end
      outOfDate: false,    // the output belongs to lines no longer typed
      chosen: null,        // the forms an opened name index gives, by line
      indexSummary: '',    // how many of those were checked and differ
      indexProblem: '',    // why the last file chosen could not be opened
    };
  },
  created() {
    stackedQuery.addEventListener('change', (event) => { this.stacked = event.matches; });
  },
  async mounted() {
    // A program that ends while the page loads (the update check can take
    // seconds) leaves the version line as it is and the banner up.
    try {
      this.version = await API.version();
      const latest = await API.latest();
      this.updatable = isOtherRelease(this.version, latest.Latest);
      this.release_url = latest.ReleaseURL;
    } catch {
      this.reportUnreachable();
    }
  },
  computed: {
    explainedWord() {
      if (this.explainedLine === null) return null;
      return this.shownLines[Math.min(this.explainedLine, this.shownLines.length - 1)];
    },
  },
  methods: {
    // A click or a tap opens the explanation of the line under it. A click
    // with no position (from the keyboard or a script) goes by the caret.
    explainClickedLine(event) {
      const line = event.detail > 0 ? pointedLine(event.target, event.clientY) : caretLine(event.target);
      this.explainedLine = Math.min(line, this.shownLines.length - 1);
    },
    // Enter opens the caret line's explanation; with the panel open, the up
    // and down arrows move it from line to line (the caret of a read-only
    // pane does not move by itself everywhere) and Escape closes it.
    onOutputKey(event) {
      const last = this.shownLines.length - 1;
      if (event.key === 'Enter') {
        event.preventDefault();
        this.explainedLine = Math.min(caretLine(event.target), last);
      } else if (this.explainedLine !== null && (event.key === 'ArrowDown' || event.key === 'ArrowUp')) {
        event.preventDefault();
        const line = Math.min(this.explainedLine, last) + (event.key === 'ArrowDown' ? 1 : -1);
        this.explainedLine = Math.max(0, Math.min(line, last));
        putCaretOnLine(event.target, this.explainedLine);
      } else if (this.explainedLine !== null && event.key === 'Escape') {
        event.preventDefault();
        this.closeExplanation();
      }
    },
    // Back to the line it explained, so that the keyboard goes on from there.
    closeExplanation() {
      const line = Math.min(this.explainedLine ?? 0, this.shownLines.length - 1);
      this.explainedLine = null;
      this.announcement = '';
      this.$refs.output.focus();
      putCaretOnLine(this.$refs.output, line);
    },
    announce(text) {
      this.announcement = text;
    },
    // Side by side the panes scroll together, line beside line; stacked,
    // each scrolls alone.
    onPaneScroll(event) {
      if (!this.stacked) this.contentScrollTop = event.target.scrollTop;
    },
    // A request failed outright: say so where the user looks, and mark what
    // the panes show as out of date until a pass completes.
    reportUnreachable() {
      this.unreachable = API.unreachable;
      this.outOfDate = true;
    },
    // A note takes the user to its line in the input pane.
    goToLine(line) {
      const input = this.$refs.input;
      const lines = input.value.split('\n');
      const start = lines.slice(0, line).reduce((offset, text) => offset + text.length + 1, 0);
      input.focus();
      input.setSelectionRange(start, start + (lines[line] ?? '').length);
      const lineHeight = parseFloat(getComputedStyle(input).lineHeight);
      input.scrollTop = Math.max(0, line * lineHeight - input.clientHeight / 2);
    },
    // The refused character of each refused line, from its explanation.
    async findCauses(tips) {
      const refused = [...new Set(tips.filter((tip) => tip.error).map((tip) => tip.refused))]
        .filter((word) => !(word in this.causes)).slice(0, CAUSES_PER_PASS);
      for (const word of refused) {
        let record;
        try {
          record = await explanationOf(word);
        } catch (error) {
          this.reportUnreachable();
          return;
        }
        if (isExplanation(record) && record.Screening) this.causes[word] = refusalCause(record.Screening);
      }
    },
    // A name index from the file chooser or dropped on the input pane: its
    // names replace the input, and its chosen forms are checked line by line.
    async openIndexFile(file) {
      if (!file) return;
      // Too large a file is not read at all.
      const read = file.size > NAME_INDEX_MAX_BYTES
        ? { problem: INDEX_TOO_LARGE }
        : readNameIndex(new Uint8Array(await file.arrayBuffer()));
      if (read.problem) {
        this.indexProblem = indexProblemMessage(file.name, read.problem);
        return;
      }
      this.indexProblem = '';
      this.input = read.names.join('\n');
      this.chosen = read.chosen;
      this.indexSummary = '';
      await this.onInputChange();
    },
    onIndexChosen(event) {
      const [file] = event.target.files;
      // Choosing the same file again must open it again.
      event.target.value = '';
      this.openIndexFile(file);
    },
    // Dropped text is inserted as ever; a dropped file is opened, where the
    // browser would otherwise show it in place of the page.
    onInputDragOver(event) {
      if (event.dataTransfer.types.includes('Files')) event.preventDefault();
    },
    onInputDrop(event) {
      const [file] = event.dataTransfer.files;
      if (!file) return;
      event.preventDefault();
      this.openIndexFile(file);
    },
    async onInputChange() {
      const pass = ++latestPass;
      if (cached.size > CACHE_BOUND) cached.clear();
      const lines = this.input.split('\n');
      // The check follows the index's rows while each is still one line; a
      // line added or taken away ends it.
      if (this.chosen && this.chosen.length !== lines.length) {
        this.chosen = null;
        this.indexSummary = '';
      }
      const chosen = this.chosen;
      const progress = followProgress(pass, lines.length);
      let records;
      try {
        records = await recordsFor(lines, progress.update);
      } catch (error) {
        // The output no longer stands beside the lines it belongs to.
        console.warn('translation pass stopped:', error);
        if (pass === latestPass) this.reportUnreachable();
        return;
      } finally {
        progress.end();
      }
      if (pass !== latestPass) return;
      this.output = records.map((record) => record.Translated).join('\n');
      this.shownLines = lines;
      this.tips = noteLines(records, chosen);
      this.indexSummary = chosen ? indexSummary(records, chosen).text : '';
      this.outOfDate = false;
      this.unreachable = '';
      this.findCauses(this.tips);
      // Typing or pasting may have scrolled the input pane to its caret while
      // the output pane was still too short to follow.
      await this.$nextTick();
      if (!this.stacked) this.$refs.output.scrollTop = this.$refs.input.scrollTop;
    },
    // The lines as they stand now, asked for where a pass has not yet.
    async exportLines() {
      try {
        const lines = this.input.split('\n');
        const chosen = this.chosen && this.chosen.length === lines.length ? this.chosen : null;
        download(exportName(), exportText(await recordsFor(lines), chosen));
      } catch (error) {
        console.warn('export stopped:', error);
        this.reportUnreachable();
      }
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
