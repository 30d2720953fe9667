// Lines of the input pane's text, from 0.

// Where line `line` starts in `text`.
export function lineStart(text, line) {
  return text.split('\n').slice(0, line).reduce((offset, part) => offset + part.length + 1, 0);
}
