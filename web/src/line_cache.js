// Answers by exact line text, shared by every pass, and the requests for
// lines not yet answered.
import { batchesOf } from './batches.js';
import { asTranslation, isTranslation } from './records.js';

// Emptied whole when it grows past the bound rather than evicting entry by
// entry.
export const CACHE_BOUND = 10000;

// Batches of one pass on their way at once: the server translates one while
// the page reads the answer to another.
const BATCHES_AT_ONCE = 2;

// `translateAll(words)` answers a batch with one record per word, in order.
export function createLineCache(translateAll, bound = CACHE_BOUND) {
  const cached = new Map();
  // Requests still on their way, by line, so that overlapping passes share
  // one request for the same line instead of sending it twice.
  const pending = new Map();

  // Asks for `lines` (distinct, none cached or pending) in batches, and
  // enters each line's answer in `pending` at once.
  function requestLines(lines) {
    const lanes = Array.from({ length: BATCHES_AT_ONCE }, () => Promise.resolve());
    batchesOf(lines).forEach((batch, b) => {
      // A lane asks for its next batch once its last one has arrived.
      const answered = lanes[b % BATCHES_AT_ONCE].then(() => translateAll(batch));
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

  // Each line's record, in order: from the cache, from a request still on
  // its way, or from a new request for every line that has neither.
  // `onProgress` hears how many lines have their record so far.
  async function recordsFor(lines, onProgress = () => {}) {
    if (cached.size > bound) cached.clear();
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

  return { recordsFor };
}
