// The output pane: one row for each line of the list, of which only the rows
// in sight (and a margin) are in the page, so that an edit in a long list
// redraws a few rows instead of laying out every line again. On a narrow
// screen each row shows the name beside its translation.
//
// For scripts that follow the page (the browser tests and the benchmarks),
// the pane's element reads as a read-only text area would: its `value` is
// the whole output, one line a row, and it fires a `lines` event each time
// the page gives it new lines.
import { scrollTopShowing, visibleRows } from './visible_rows.js';
import { computed, onBeforeUnmount, onMounted, ref, watch } from './vue.js';

// Keep in step with .output-line's height in style.css, which is also the
// input pane's line height, so that the rows stand beside the input lines.
export const ROW_HEIGHT_PX = 20;

// Left above a line brought to the window's top.
const WINDOW_TOP_MARGIN_PX = 8;

const rowId = (line) => `output-line-${line}`;
// What a screen reader says of a line with no translation (a refused line,
// an empty line), which would otherwise be nothing, or only the name shown
// beside it.
const emptyRowLabel = (line, name) => (name ? `${name}：无译名` : `第 ${line + 1} 行：无译名`);

export const OutputPane = {
  props: {
    lines: { type: Array, required: true },
    // The input lines, shown beside their translations; null for none.
    names: { type: Array, default: null },
    // The line whose explanation is open, highlighted; null for none.
    explained: { type: Number, default: null },
    // The line the keyboard is on.
    cursor: { type: Number, default: 0 },
    scrollTop: { type: Number, default: 0 },
  },
  emits: ['choose'],
  setup(props, { emit, expose }) {
    const root = ref(null);
    const rows = ref(null);
    const top = ref(0);
    const height = ref(0);
    // Set by select-all: a copy then takes the whole output, not only the
    // rows in the page.
    let wholeSelected = false;

    const range = computed(() => visibleRows(top.value, height.value, props.lines.length, ROW_HEIGHT_PX));
    const shown = computed(() => {
      const { first, end } = range.value;
      return Array.from({ length: end - first }, (_, k) => first + k);
    });
    const activeRow = computed(() => {
      const { first, end } = range.value;
      return props.cursor >= first && props.cursor < end ? rowId(props.cursor) : null;
    });

    const text = () => props.lines.join('\n');
    watch(() => props.lines, () => root.value?.dispatchEvent(new Event('lines')), { flush: 'sync' });
    watch(() => props.scrollTop, (value) => {
      if (root.value && root.value.scrollTop !== value) root.value.scrollTop = value;
    });

    let resizing = null;
    onMounted(() => {
      Object.defineProperty(root.value, 'value', { get: text, configurable: true });
      height.value = root.value.clientHeight;
      resizing = new ResizeObserver(() => { height.value = root.value.clientHeight; });
      resizing.observe(root.value);
    });
    onBeforeUnmount(() => resizing?.disconnect());

    function onScroll() {
      top.value = root.value.scrollTop;
    }

    // A click or a tap on a row chooses its line; one below the last row,
    // the last line. Releasing a drag that selected text chooses nothing.
    function onClick(event) {
      if (!getSelection().isCollapsed) return;
      const row = event.target.closest('[data-line]');
      emit('choose', row ? Number(row.dataset.line) : Math.max(0, props.lines.length - 1));
    }

    function onKeydown(event) {
      if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'a') {
        event.preventDefault();
        getSelection().selectAllChildren(rows.value);
        wholeSelected = true;
      } else if (!['Control', 'Meta', 'c', 'C'].includes(event.key)) {
        wholeSelected = false;
      }
    }

    function onCopy(event) {
      if (!wholeSelected) return;
      event.preventDefault();
      event.clipboardData.setData('text/plain', text());
    }

    // Scrolls line `line` into sight: where it is out of sight, into the
    // middle, or with `atBottom` to the last row of the pane.
    function showLine(line, { atBottom = false } = {}) {
      const pane = root.value;
      pane.scrollTop = atBottom
        ? Math.max(0, (line + 1) * ROW_HEIGHT_PX - pane.clientHeight + ROW_HEIGHT_PX / 2)
        : scrollTopShowing(line, pane.scrollTop, pane.clientHeight, ROW_HEIGHT_PX);
      top.value = pane.scrollTop;
    }

    // Scrolls the page (not the pane) so that line `line`, drawn, stands
    // near the window's top.
    function bringLineToWindowTop(line) {
      const row = root.value.querySelector(`[data-line="${line}"]`);
      if (!row) return;
      const shift = row.getBoundingClientRect().top - WINDOW_TOP_MARGIN_PX;
      for (let box = root.value.parentElement; box; box = box.parentElement) {
        const { overflowY } = getComputedStyle(box);
        if ((overflowY === 'auto' || overflowY === 'scroll') && box.scrollHeight > box.clientHeight) {
          box.scrollTop += shift;
          return;
        }
      }
      window.scrollBy(0, shift);
    }

    expose({ showLine, bringLineToWindowTop, text, focus: () => root.value.focus(), element: () => root.value });
    return {
      root, rows, range, shown, activeRow, rowId, emptyRowLabel, onScroll, onClick, onKeydown, onCopy, ROW_HEIGHT_PX,
      onPointerdown: () => { wholeSelected = false; },
    };
  },
  template: `
    <div ref="root" class="the-output" role="listbox" tabindex="0" :aria-activedescendant="activeRow"
         @scroll="onScroll" @click="onClick" @keydown="onKeydown" @copy="onCopy" @pointerdown="onPointerdown">
      <div ref="rows" class="output-rows" role="presentation"
           :style="{ height: lines.length * ROW_HEIGHT_PX + 'px', paddingTop: range.first * ROW_HEIGHT_PX + 'px' }">
        <div v-for="line in shown" :key="line" :id="rowId(line)" :data-line="line" role="option"
             :aria-selected="String(line === explained)" :aria-label="lines[line] === '' ? emptyRowLabel(line, names?.[line]) : null"
             :class="{ 'output-line': true, 'output-line-explained': line === explained, 'output-line-cursor': line === cursor }"><span
             v-if="names" class="output-name">{{ names[line] }}</span><span class="output-text">{{ lines[line] }}</span></div>
      </div>
    </div>`,
};
