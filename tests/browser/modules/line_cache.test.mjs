// The list's answers by line: what is asked of the back end, in which
// batches, and when the cache is emptied.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { batchesOf, utf8Length } from '../../../web/src/batches.js';
import { CACHE_BOUND, createLineCache } from '../../../web/src/line_cache.js';

// A back end that upper-cases, and remembers every batch it was asked for.
function recordingBackEnd() {
  const batches = [];
  const translateAll = async (words) => {
    batches.push(words);
    return words.map((word) => ({ Word: word, Translated: word.toUpperCase(), Comment: [], Debug: [], Err: '' }));
  };
  return { batches, translateAll, asked: () => batches.flat().length };
}

test('edits in a list as long as the bound, or longer, ask only for the lines they change', async () => {
  for (const size of [CACHE_BOUND, 3 * CACHE_BOUND]) {
    const backEnd = recordingBackEnd();
    const cache = createLineCache(backEnd.translateAll);
    const lines = Array.from({ length: size }, (_, i) => `nomen${i}`);
    await cache.recordsFor(lines);
    // Each keystroke at the end of the last line is a line never seen.
    for (const typed of ['a', 'ab', 'abc', 'abcd']) {
      const before = backEnd.asked();
      const records = await cache.recordsFor([...lines, typed]);
      assert.equal(backEnd.asked() - before, 1, `typing "${typed}" after ${size} lines`);
      assert.equal(records.at(-1).Translated, typed.toUpperCase());
    }
  }
});

test('past its bound the cache lets go of the lines the list no longer holds', async () => {
  const backEnd = recordingBackEnd();
  const cache = createLineCache(backEnd.translateAll, 10);
  const old = Array.from({ length: 10 }, (_, i) => `vetus${i}`);
  const now = Array.from({ length: 3 }, (_, i) => `novus${i}`);
  await cache.recordsFor(old);
  await cache.recordsFor(now);  // eleven held: one over the bound
  await cache.recordsFor(now);  // the old lines let go, the list's own kept
  assert.equal(backEnd.asked(), 13);
  await cache.recordsFor([...old, ...now]);
  assert.equal(backEnd.asked(), 23);
});

test('overlapping passes share one request per line, and a repeated line is asked once', async () => {
  const backEnd = recordingBackEnd();
  const cache = createLineCache(backEnd.translateAll);
  const [a, b] = await Promise.all([cache.recordsFor(['Roma', 'Roma', 'Caesar']), cache.recordsFor(['Caesar', 'Cato'])]);
  assert.deepEqual(a.map((record) => record.Translated), ['ROMA', 'ROMA', 'CAESAR']);
  assert.deepEqual(b.map((record) => record.Translated), ['CAESAR', 'CATO']);
  assert.deepEqual(backEnd.batches, [['Roma', 'Caesar'], ['Cato']]);
});

test('an answer that is not a translation is noted on its line and asked again next time', async () => {
  let calls = 0;
  const cache = createLineCache(async (words) => {
    calls += 1;
    return words.map(() => ({ message: 'busy' }));
  });
  const [record] = await cache.recordsFor(['Roma']);
  assert.deepEqual(record, { Word: 'Roma', Translated: '', Comment: null, Debug: null, Err: '服务器未能转写此行（busy）' });
  await cache.recordsFor(['Roma']);
  assert.equal(calls, 2);
});

test('progress counts the lines answered so far', async () => {
  const cache = createLineCache(recordingBackEnd().translateAll);
  await cache.recordsFor(['Roma']);
  const heard = [];
  await cache.recordsFor(['Roma', 'Caesar', 'Cato'], (done) => heard.push(done));
  assert.deepEqual(heard, [1, 2, 3]);
});

test('batches keep within 1000 lines and 32 KiB of JSON, a longer line alone', () => {
  const cases = [
    // lines, the batch sizes
    [Array(2500).fill('Roma'), [1000, 1000, 500]],
    [Array(20).fill('α'.repeat(1000)), [16, 4]],
    [['Roma', 'x'.repeat(40000), 'Roma'], [1, 1, 1]],
    [[], []],
  ];
  for (const [lines, sizes] of cases) {
    const batches = batchesOf(lines);
    assert.deepEqual(batches.map((batch) => batch.length), sizes);
    assert.deepEqual(batches.flat(), lines);
    for (const batch of batches) {
      assert.ok(batch.length === 1 || utf8Length(JSON.stringify({ Words: batch })) <= 32 * 1024);
    }
  }
});

test('UTF-8 length counts each code unit as its bytes', () => {
  assert.deepEqual(['Roma', 'ῥ', 'α', '𝔸', ''].map(utf8Length), [4, 3, 2, 4, 0]);
});
