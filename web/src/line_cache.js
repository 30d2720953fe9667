// Answers by exact line text, shared by every pass, and the requests for
// lines not yet answered.
import { batchesOf } from './batches.js';
import { asTranslation, isTranslation } from './records.js';

// Past its bound (or twice the list, for a list longer than that), the
// cache lets go of every line the list no longer holds, but never of the
// list's own: an edit in a long list asks only for the lines it changed.
export const CACHE_BOUND = 10000;

// Batches of one pass on their way at once: the server translates one while
// the page reads the answer to another.
const BATCHES_AT_ONCE = 2;

// `translateAll(words)` answers a batch with one record per word, in order.
export function createLineCache(translateAll, bound = CACHE_BOUND) {
  const cached = new Map();
  // Requests still on their way, by line: the batch's answer and the line's
  // place in it. Overlapping passes share one request for the same line
  // instead of sending it twice; a pass waits on each batch once, not on
  // each of its thousand lines.
  const pending = new Map();

  // Asks for `lines` (distinct, none cached or pending) in batches, and
  // enters each line in `pending` at once.
  function requestLines(lines) {
    const lanes = Array.from({ length: BATCHES_AT_ONCE }, () => Promise.resolve());
    batchesOf(lines).forEach((batch, b) => {
      // A lane asks for its next batch once its last one has arrived.
      const answered = lanes[b % BATCHES_AT_ONCE].then(() => translateAll(batch));
      lanes[b % BATCHES_AT_ONCE] = answered.catch(() => {});
      batch.forEach((line, place) => pending.set(line, { answered, place }));
      answered.then((records) => {
        batch.forEach((line, place) => {
          if (isTranslation(records[place])) cached.set(line, records[place]);
        });
      }).catch(() => {}).finally(() => batch.forEach((line) => pending.delete(line)));
    });
  }

  // Each line's record, in order: from the cache, from a request still on
  // its way, or from a new request for every line that has neither.
  // `onProgress` hears how many lines have their record so far.
  async function recordsFor(lines, onProgress = () => {}) {
    if (cached.size > Math.max(bound, 2 * lines.length)) keepOnly(cached, new Set(lines));
    const asked = new Set();
    for (const line of lines) {
      if (!cached.has(line) && !pending.has(line)) asked.add(line);
    }
    requestLines([...asked]);

    const records = new Array(lines.length);
    let done = 0;
    // The lines still to come, by the batch that brings them: [line number,
    // place in the batch].
    const awaited = new Map();
    lines.forEach((line, i) => {
      const record = cached.get(line);
      if (record) {
        records[i] = record;
        done += 1;
        return;
      }
      const { answered, place } = pending.get(line);
      if (!awaited.has(answered)) awaited.set(answered, []);
      awaited.get(answered).push([i, place]);
    });
    onProgress(done);
    await Promise.all([...awaited].map(([answered, places]) => answered.then((batchRecords) => {
      for (const [i, place] of places) {
        records[i] = asTranslation(lines[i], batchRecords[place]);
        done += 1;
        onProgress(done);
      }
    })));
    return records;
  }

  return { recordsFor };
}

// Deletes the entries of `cache` whose keys are not in `kept`.
export function keepOnly(cache, kept) {
  for (const key of cache.keys()) {
    if (!kept.has(key)) cache.delete(key);
  }
}
