// The root component: the two panes, the notes, the panel and the footer's
// version line, wired to the back end the page was opened from.
import { api } from './api.js';
import { download } from './download.js';
import { ExplainPanel } from './explain_panel.js';
import { explanationOf } from './explanations.js';
import { exportName, exportText } from './export.js';
import { createFormChecks } from './form_checks.js';
import { InputPane } from './input_pane.js';
import { createLineCache } from './line_cache.js';
import { useNameIndex } from './name_index_view.js';
import { OutputPane } from './output_pane.js';
import { NotesList } from './notes_list.js';
import { createNotesByLine, refusalCause, refusedWords } from './notes.js';
import { PassProgress, followProgress } from './progress.js';
import { isExplanation } from './records.js';
import { isOtherRelease } from './release.js';
import { createListSaver, loadList } from './saved_list.js';
import { computed, nextTick, onMounted, ref, shallowReactive, shallowRef } from './vue.js';

// Where the page stacks its panes one above the other; style.css holds the
// same width.
const stackedQuery = window.matchMedia('(max-width: 699px)');

// Refusals' causes kept at most, by word, before they are forgotten all at
// once (as the line cache is).
const CAUSES_BOUND = 10000;

// The notes filter's choices, in the order shown; `withIndex` only with an
// opened name index's forms.
const NOTE_FILTER_CHOICES = [
  { name: 'all', label: '全部' },
  { name: 'errors', label: '错误' },
  { name: 'differences', label: '与所给译名不同', withIndex: true },
  { name: 'oldNames', label: '旧译名' },
];

const sameItems = (a, b) => a.length === b.length && a.every((item, k) => item === b[k]);

export const App = {
  components: { ExplainPanel, InputPane, NotesList, OutputPane, PassProgress },
  setup() {
    const lineCache = createLineCache((words) => api().translateAll(words));
    const formChecks = createFormChecks((words, forms) => api().checkForms(words, forms));
    const notesByLine = createNotesByLine();
    const nameIndex = useNameIndex();
    const listSaver = createListSaver();

    const version = ref('');
    const updatable = ref(false);
    const releaseUrl = ref('');
    const checking = ref(true);         // the update check has not answered yet
    const contentScrollTop = ref(0);
    const input = ref('');
    const outputLines = shallowRef(['']);  // each line's translation
    const notedLines = shallowRef([]);  // the notes of each line that has any
    const noteFilter = ref('all');
    const shownLines = shallowRef(['']);  // the input lines that the output pane shows
    const explainedLine = ref(null);    // the output line whose explanation is open
    const cursorLine = ref(0);          // the output line the keyboard is on
    const announcement = ref('');       // what screen readers are told of the panel
    const usageOpen = ref(false);       // the usage notes, where they are folded
    const stacked = ref(stackedQuery.matches);
    const causes = shallowReactive(new Map());  // why each refused line was refused, by its text
    const unreachable = ref('');        // why the page cannot reach its back end
    const outOfDate = ref(false);       // the output belongs to lines no longer typed
    const inputPane = ref(null);
    const outputPane = ref(null);
    const indexFile = ref(null);

    stackedQuery.addEventListener('change', (event) => { stacked.value = event.matches; });

    onMounted(async () => {
      const saved = loadList();
      if (saved) {
        setInput(saved.input);
        nameIndex.restore(saved.chosen);
        onInputChange();
      }
      // A program that ends while the page loads (the update check can take
      // seconds) leaves the version line as it is and the banner up.
      try {
        version.value = await api().version();
        const latest = await api().latest();
        updatable.value = isOtherRelease(version.value, latest.Latest);
        releaseUrl.value = latest.ReleaseURL;
      } catch {
        reportUnreachable();
      } finally {
        checking.value = false;
      }
    });

    const noteFilterChoices = computed(() =>
      NOTE_FILTER_CHOICES.filter((choice) => !choice.withIndex || nameIndex.chosen.value));

    const lastLine = () => shownLines.value.length - 1;
    const explainedWord = computed(() =>
      (explainedLine.value === null ? null : shownLines.value[Math.min(explainedLine.value, lastLine())]));

    // A click or a tap opens the explanation of the line chosen. Stacked,
    // the panel opens under the output pane: the line goes to the foot of
    // the pane, and the page to the line, so that the line and its panel
    // are seen together.
    async function explainLine(line) {
      explainedLine.value = cursorLine.value = Math.min(line, lastLine());
      if (!stacked.value) return;
      outputPane.value.showLine(explainedLine.value, { atBottom: true });
      await nextTick();
      outputPane.value.bringLineToWindowTop(explainedLine.value);
    }

    // Enter opens the keyboard's line's explanation; with the panel open, the
    // up and down arrows move it from line to line, showing the line
    // highlighted with both panes scrolled to it, and Escape closes it.
    function onOutputKey(event) {
      if (event.key === 'Enter') {
        event.preventDefault();
        explainLine(cursorLine.value);
      } else if (explainedLine.value !== null && (event.key === 'ArrowDown' || event.key === 'ArrowUp')) {
        event.preventDefault();
        const line = Math.min(explainedLine.value, lastLine()) + (event.key === 'ArrowDown' ? 1 : -1);
        explainedLine.value = cursorLine.value = Math.max(0, Math.min(line, lastLine()));
        outputPane.value.showLine(explainedLine.value);
        // The input pane follows through the scroll event, side by side.
      } else if (explainedLine.value !== null && event.key === 'Escape') {
        event.preventDefault();
        closeExplanation();
      }
    }

    // Back to the line it explained, so that the keyboard goes on from there.
    function closeExplanation() {
      cursorLine.value = Math.min(explainedLine.value ?? 0, lastLine());
      explainedLine.value = null;
      announcement.value = '';
      outputPane.value.focus();
    }

    // The whole output, for pasting elsewhere (selecting all in the pane
    // copies it too).
    async function copyOutput() {
      try {
        await navigator.clipboard.writeText(outputPane.value.text());
      } catch (error) {
        console.warn('copy refused:', error);
      }
    }

    function announce(text) {
      announcement.value = text;
    }

    // Side by side the panes scroll together, line beside line; stacked,
    // each scrolls alone.
    function onPaneScroll(event) {
      if (!stacked.value) contentScrollTop.value = event.target.scrollTop;
    }

    // A request failed outright: say so where the user looks, and mark what
    // the panes show as out of date until a pass completes.
    function reportUnreachable() {
      unreachable.value = api().unreachable;
      outOfDate.value = true;
    }

    function dismissUnreachable() {
      unreachable.value = '';
    }

    // A note takes the user to its line in the input pane.
    function goToLine(line) {
      inputPane.value.goToLine(line);
    }

    // The refused character of every refused line, from its explanation,
    // asked one word at a time beside the passes. A word already asked for
    // by an earlier pass still on its way is not asked again.
    const causesAsked = new Set();
    async function findCauses(records) {
      for (const word of refusedWords(records)) {
        if (causes.has(word) || causesAsked.has(word)) continue;
        causesAsked.add(word);
        let record;
        try {
          record = await explanationOf(word);
        } catch (error) {
          reportUnreachable();
          return;
        } finally {
          causesAsked.delete(word);
        }
        if (!isExplanation(record)) continue;  // asked again by the next pass
        if (causes.size >= CAUSES_BOUND) causes.clear();
        causes.set(word, record.Screening ? refusalCause(record.Screening) : '');
      }
    }

    // The list the page puts in the input pane itself.
    function setInput(text) {
      input.value = text;
      inputPane.value.setText(text);
    }

    // The user's edit, paste or undo.
    function onInputEdited(text) {
      input.value = text;
      onInputChange();
    }

    // Every edit starts a pass; a pass that finishes after a newer one
    // has started must leave the newer one's output alone.
    let latestPass = 0;

    async function onInputChange() {
      const pass = ++latestPass;
      const isLatest = () => pass === latestPass;
      const lines = input.value.split('\n');
      const forms = nameIndex.formsFor(lines, input.value);
      listSaver.save(input.value, forms);
      const progress = followProgress(isLatest, lines.length);
      let records;
      let checks;
      try {
        records = await lineCache.recordsFor(lines, progress.update);
        checks = await formChecks.checksFor(lines, forms);
      } catch (error) {
        // The output no longer stands beside the lines it belongs to.
        console.warn('translation pass stopped:', error);
        if (isLatest()) reportUnreachable();
        return;
      } finally {
        progress.end();
      }
      if (!isLatest()) return;
      // A pass that changes no translation (the same lines again, or only
      // a chosen form) leaves the pane as it is.
      const translations = records.map((record) => record.Translated);
      if (!sameItems(translations, outputLines.value)) outputLines.value = translations;
      shownLines.value = lines;
      notedLines.value = notesByLine(records, forms, checks);
      nameIndex.summarise(checks);
      outOfDate.value = false;
      unreachable.value = '';
      findCauses(records);
      // Typing or pasting may have scrolled the input pane to its caret while
      // the output pane was still too short to follow.
      await nextTick();
      if (!stacked.value) outputPane.value.element().scrollTop = inputPane.value.scrollTop();
    }

    // A name index from the file chooser or dropped on the input pane: its
    // names replace the input, and its chosen forms are checked line by line.
    // A list typed or opened before is replaced only when the user agrees.
    async function openIndexFile(file) {
      if (!file) return;
      let index;
      try {
        index = await nameIndex.read(file);
      } catch (error) {
        console.warn('the name index was not read:', error);
        reportUnreachable();
        return;
      }
      if (!index) return;
      if (input.value.trim() !== '' && !window.confirm(`打开“${file.name}”将替换文本框中现有的名单。要替换吗？`)) return;
      nameIndex.use(index);
      setInput(index.Names.join('\n'));
      await onInputChange();
    }

    // Empties the list, and forgets it and the opened index's forms.
    async function clearList() {
      setInput('');
      nameIndex.forget();
      await onInputChange();
      inputPane.value.focus();
    }

    function onIndexChosen(event) {
      const [file] = event.target.files;
      // Choosing the same file again must open it again.
      event.target.value = '';
      openIndexFile(file);
    }

    // Dropped text is inserted as ever; a dropped file is opened, where the
    // browser would otherwise show it in place of the page.
    function onInputDragOver(event) {
      if (event.dataTransfer.types.includes('Files')) event.preventDefault();
    }

    function onInputDrop(event) {
      const [file] = event.dataTransfer.files;
      if (!file) return;
      event.preventDefault();
      openIndexFile(file);
    }

    // The lines as they stand now, asked for where a pass has not yet.
    async function exportLines() {
      try {
        const lines = input.value.split('\n');
        const forms = nameIndex.formsFor(lines, input.value);
        const records = await lineCache.recordsFor(lines);
        download(exportName(), exportText(records, forms, await formChecks.checksFor(lines, forms)));
      } catch (error) {
        console.warn('export stopped:', error);
        reportUnreachable();
      }
    }

    return {
      version, updatable, releaseUrl, checking, contentScrollTop, input, outputLines, notedLines, noteFilter,
      noteFilterChoices, shownLines, stacked,
      explainedLine, cursorLine, explainedWord, announcement, usageOpen, causes, unreachable, outOfDate,
      indexSummary: nameIndex.summary, indexProblem: nameIndex.problem, inputPane, outputPane, indexFile,
      explainLine, onOutputKey, closeExplanation, copyOutput, announce, onPaneScroll, reportUnreachable,
      dismissUnreachable, goToLine, clearList, onIndexChosen, onInputDragOver, onInputDrop, onInputEdited, exportLines,
    };
  },
};
