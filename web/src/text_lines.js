// Lines of a text area, from 0.

// The line its caret stands on.
export function caretLine(textarea) {
  return textarea.value.slice(0, textarea.selectionStart).split('\n').length - 1;
}

// The line under a click or a tap. A tap on a read-only pane does not
// always move its caret, so the caret cannot say.
export function pointedLine(textarea, clientY) {
  const style = getComputedStyle(textarea);
  const top = textarea.getBoundingClientRect().top + parseFloat(style.borderTopWidth) + parseFloat(style.paddingTop);
  return Math.max(0, Math.floor((clientY - top + textarea.scrollTop) / parseFloat(style.lineHeight)));
}

// Where line `line` starts in `text`.
export function lineStart(text, line) {
  return text.split('\n').slice(0, line).reduce((offset, part) => offset + part.length + 1, 0);
}

// Puts the caret at the start of line `line`.
export function putCaretOnLine(textarea, line) {
  const start = lineStart(textarea.value, line);
  textarea.setSelectionRange(start, start);
}

// Selects line `line` whole, so that it shows highlighted, and scrolls it
// into the middle of the pane where it is out of sight.
export function showLine(textarea, line) {
  const start = lineStart(textarea.value, line);
  const end = start + (textarea.value.split('\n')[line] ?? '').length;
  textarea.setSelectionRange(start, end);
  const lineHeight = parseFloat(getComputedStyle(textarea).lineHeight);
  const top = line * lineHeight;
  if (top < textarea.scrollTop || top + lineHeight > textarea.scrollTop + textarea.clientHeight) {
    textarea.scrollTop = Math.max(0, top - textarea.clientHeight / 2);
  }
}
