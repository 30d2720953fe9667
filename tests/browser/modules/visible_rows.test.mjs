// Which rows the output pane draws for a scroll position, and where it
// scrolls to show a line.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { scrollTopShowing, visibleRows } from '../../../web/src/visible_rows.js';

test('the rows drawn cover the window and a margin either side, within the list', () => {
  const cases = [
    // scrollTop, height, count, margin → first, end
    { at: [0, 400, 10000, 12], rows: { first: 0, end: 32 } },
    { at: [100000, 400, 10000, 12], rows: { first: 4988, end: 5032 } },
    // A window between two rows draws both.
    { at: [110, 400, 10000, 0], rows: { first: 5, end: 26 } },
    // At the foot of the list, nothing past its end.
    { at: [199600, 400, 10000, 12], rows: { first: 9968, end: 10000 } },
    // A list shorter than the window, an empty list, a pane not laid out yet.
    { at: [0, 400, 3, 12], rows: { first: 0, end: 3 } },
    { at: [0, 400, 0, 12], rows: { first: 0, end: 0 } },
    { at: [0, 0, 100, 12], rows: { first: 0, end: 12 } },
    // A pane scrolled past a list that has since grown shorter.
    { at: [199600, 400, 50, 12], rows: { first: 50, end: 50 } },
  ];
  for (const { at: [scrollTop, height, count, margin], rows } of cases) {
    assert.deepEqual(visibleRows(scrollTop, height, count, 20, margin), rows, `${count} rows at ${scrollTop}`);
  }
});

test('a line in sight keeps the scroll position; one out of sight comes to the middle', () => {
  const cases = [
    { line: 5, scrollTop: 0, expected: 0 },
    { line: 19, scrollTop: 0, expected: 0 },         // the last whole row in a 400 px window
    { line: 20, scrollTop: 0, expected: 200 },
    { line: 3, scrollTop: 100, expected: 0 },         // above the window, near the top
    { line: 500, scrollTop: 100, expected: 9800 },
  ];
  for (const { line, scrollTop, expected } of cases) {
    assert.equal(scrollTopShowing(line, scrollTop, 400, 20), expected, `line ${line} from ${scrollTop}`);
  }
});
