// The bounds of one batch, within the desktop program's bounds on one
// request (1000 words, 64 KiB): a longer list goes in several batches.
const BATCH_WORDS = 1000;
const BATCH_BYTES = 32 * 1024;
// {"Words":[]}; each line adds its JSON text and a comma.
const BATCH_FRAME_BYTES = 12;

// Bytes of a text in UTF-8; a surrogate pair counts 2 + 2.
export function utf8Length(text) {
  let bytes = 0;
  for (let i = 0; i < text.length; ++i) {
    const unit = text.charCodeAt(i);
    bytes += unit < 0x80 ? 1 : unit < 0x800 || (unit >= 0xd800 && unit <= 0xdfff) ? 2 : 3;
  }
  return bytes;
}

// Consecutive runs of `lines`, each within the batch bounds. A line too long
// for any batch goes alone, and the back end answers it as it will.
export function batchesOf(lines) {
  const batches = [];
  let batch = [];
  let bytes = BATCH_FRAME_BYTES;
  for (const line of lines) {
    const size = utf8Length(JSON.stringify(line)) + 1;
    if (batch.length === BATCH_WORDS || (batch.length > 0 && bytes + size > BATCH_BYTES)) {
      batches.push(batch);
      batch = [];
      bytes = BATCH_FRAME_BYTES;
    }
    batch.push(line);
    bytes += size;
  }
  if (batch.length > 0) batches.push(batch);
  return batches;
}
