// The input pane: the list as the user types, pastes or drops it. It is an
// editor that lays out only the lines in sight (and a margin), so that a key
// pressed in a list of 10,000 names costs about what it costs in a list of
// ten: a browser's own text area lays out all its lines again at every key.
//
// For scripts that follow the page (the browser tests and the benchmarks),
// the pane's element reads and writes as a text area would: its `value` is
// the whole list, and setting it edits the list into the new one as a paste
// over what differs would; its `scrollTop` is how far the list is scrolled.
import { defaultKeymap, history, historyKeymap, insertNewline } from '@codemirror/commands';
import { EditorState } from '@codemirror/state';
import { EditorView, keymap, placeholder } from '@codemirror/view';
import { ROW_HEIGHT_PX } from './output_pane.js';
import { onBeforeUnmount, onMounted, ref, watch } from './vue.js';

// Line for line as the output pane's rows, and framed as its rows are, so
// that each name stands beside its translation.
const paneTheme = EditorView.theme({
  '&': { height: '100%' },
  '&.cm-focused': { outline: 'none' },
  '.cm-scroller': { fontFamily: "'Times New Roman', Times, serif", lineHeight: `${ROW_HEIGHT_PX}px`, overflow: 'auto' },
  '.cm-content': { padding: '2px 0' },
  '.cm-line': { padding: '0 4px 0 2px' },
  '.cm-placeholder': { color: 'rgb(117, 117, 117)' },
});

// What the browser's own selection covers in the editor's text, [from, to]:
// what typing replaces. The editor may not have read it back yet (a
// selection just made by a script); outside the editor, its own selection.
function domSelection(editor) {
  const selection = editor.root.getSelection?.() ?? document.getSelection();
  const inside = (node) => node && editor.contentDOM.contains(node);
  if (selection?.rangeCount && inside(selection.anchorNode) && inside(selection.focusNode)) {
    const anchor = editor.posAtDOM(selection.anchorNode, selection.anchorOffset);
    const head = editor.posAtDOM(selection.focusNode, selection.focusOffset);
    return [Math.min(anchor, head), Math.max(anchor, head)];
  }
  const { main } = editor.state.selection;
  return [main.from, main.to];
}

export const InputPane = {
  props: {
    label: { type: String, required: true },
    placeholder: { type: String, default: '' },
    scrollTop: { type: Number, default: 0 },
  },
  // `change` carries the whole list after an edit by the user; `scroll` is
  // the scroller's own event. Drag and drop events reach the pane's element,
  // which the page listens on.
  emits: ['change', 'scroll'],
  setup(props, { emit, expose }) {
    const root = ref(null);
    // The editor, which the page's reactivity must not wrap.
    let view = null;

    const emitChange = EditorView.updateListener.of((update) => {
      if (update.docChanged) emit('change', update.state.doc.toString());
    });

    const domEvents = EditorView.domEventHandlers({
      // A file dropped is the page's to open (its event goes on to the pane's
      // element); the editor would insert the file's text.
      drop: (event) => event.dataTransfer?.files?.length > 0,
      // Text with a line break that the browser would put in itself (from
      // dictation, some input methods, scripts) is put in here instead: the
      // editor reads such an edit back from the lines drawn, and where the
      // list is scrolled it joins the first line drawn to the next.
      beforeinput: (event, editor) => {
        if (event.inputType !== 'insertText' || !/[\r\n]/.test(event.data ?? '')) return false;
        const [from, to] = domSelection(editor);
        const insert = event.data.replace(/\r\n?/g, '\n');
        event.preventDefault();
        editor.dispatch({
          changes: { from, to, insert },
          selection: { anchor: from + insert.length },
          userEvent: 'input.type',
          scrollIntoView: true,
        });
        return true;
      },
    });

    const stateOf = (text) => EditorState.create({
      doc: text,
      extensions: [
        history(),
        // Enter breaks the line and nothing more: a name typed on the new line
        // starts where a text area's would, with none of the last's spaces.
        keymap.of([{ key: 'Enter', run: insertNewline }, ...defaultKeymap, ...historyKeymap]),
        placeholder(props.placeholder),
        EditorView.contentAttributes.of({ 'aria-label': props.label, spellcheck: 'false' }),
        paneTheme,
        emitChange,
        domEvents,
      ],
    });

    const text = () => view.state.doc.toString();

    // The list becomes `value` by a paste over the part that differs, the
    // caret after it, as the user would make it: the rest keeps its place on
    // screen, and the edit can be undone.
    function edit(given) {
      // Line breaks as the editor keeps them, so that positions agree.
      const value = String(given).replace(/\r\n?/g, '\n');
      const old = text();
      const most = Math.min(old.length, value.length);
      let from = 0;
      while (from < most && old.charCodeAt(from) === value.charCodeAt(from)) from += 1;
      let same = 0;
      while (same < most - from && old.charCodeAt(old.length - 1 - same) === value.charCodeAt(value.length - 1 - same)) {
        same += 1;
      }
      if (from === old.length && from === value.length) return;
      const insert = value.slice(from, value.length - same);
      view.dispatch({
        changes: { from, to: old.length - same, insert },
        selection: { anchor: from + insert.length },
        userEvent: 'input.paste',
      });
    }

    // The list the page sets (kept from before a reload, opened from a file,
    // cleared) starts over, with nothing to undo, as a text area's would;
    // the page passes it on itself, so no `change` follows.
    function setText(value) {
      view.setState(stateOf(value));
    }

    // Selects line `line` and scrolls it into the pane's middle.
    function goToLine(line) {
      const { doc } = view.state;
      const { from, to } = doc.line(Math.max(1, Math.min(line + 1, doc.lines)));
      view.dispatch({
        selection: { anchor: from, head: to },
        effects: EditorView.scrollIntoView(from, { y: 'center' }),
      });
      view.focus();
    }

    const onScroll = (event) => emit('scroll', event);

    onMounted(() => {
      view = new EditorView({ state: stateOf(''), parent: root.value });
      view.scrollDOM.addEventListener('scroll', onScroll);
      Object.defineProperties(root.value, {
        value: { get: text, set: edit, configurable: true },
        scrollTop: {
          get: () => view.scrollDOM.scrollTop,
          set: (value) => { view.scrollDOM.scrollTop = value; },
          configurable: true,
        },
      });
    });
    onBeforeUnmount(() => view?.destroy());

    watch(() => props.scrollTop, (value) => {
      if (view && view.scrollDOM.scrollTop !== value) view.scrollDOM.scrollTop = value;
    });

    expose({
      text, setText, goToLine,
      focus: () => view.focus(),
      scrollTop: () => view.scrollDOM.scrollTop,
    });
    return { root };
  },
  template: '<div ref="root"></div>',
};
