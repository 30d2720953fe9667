// Which rows of a long list of equal rows a scrolled window shows, with a
// margin either side so that a quick scroll finds its rows already drawn.

// Rows drawn beyond each edge of the window.
export const ROWS_BEYOND_EDGE = 12;

// The rows [first, end) to draw for a window `height` px tall scrolled to
// `scrollTop`, over `count` rows of `rowHeight` px each.
export function visibleRows(scrollTop, height, count, rowHeight, beyond = ROWS_BEYOND_EDGE) {
  const top = Math.floor(Math.max(0, scrollTop) / rowHeight);
  const bottom = Math.ceil((Math.max(0, scrollTop) + Math.max(0, height)) / rowHeight);
  const first = Math.max(0, Math.min(top - beyond, count));
  const end = Math.max(first, Math.min(bottom + beyond, count));
  return { first, end };
}

// The scroll position that shows row `row` whole: unchanged if it is in
// sight, else with the row in the window's middle.
export function scrollTopShowing(row, scrollTop, height, rowHeight) {
  const top = row * rowHeight;
  if (top >= scrollTop && top + rowHeight <= scrollTop + height) return scrollTop;
  return Math.max(0, top - Math.floor(height / 2));
}
