// The checks of chosen forms against the scheme's, by name and form, shared
// by every pass, and the requests for the pairs not yet checked.
import { batchesOf } from './batches.js';
import { keepOnly } from './line_cache.js';

// Past its bound, only the list's own pairs are kept, as in the line cache.
const CHECKS_BOUND = 10000;

// `checkForms(words, forms)` answers one check for each pair, in order.
export function createFormChecks(checkForms, bound = CHECKS_BOUND) {
  const cached = new Map();
  const keyOf = (word, form) => JSON.stringify([word, form]);

  // Each line's check ('' where it has no name or no form), or null
  // without forms.
  async function checksFor(lines, forms) {
    if (!forms) return null;
    if (cached.size > Math.max(bound, 2 * lines.length)) keepOnly(cached, new Set(lines.map((line, i) => keyOf(line, forms[i]))));
    const asked = new Map();
    lines.forEach((line, i) => {
      const key = keyOf(line, forms[i]);
      if (line && forms[i] && !cached.has(key)) asked.set(key, [line, forms[i]]);
    });
    for (const batch of batchesOf([...asked.keys()])) {
      const pairs = batch.map((key) => asked.get(key));
      const checks = await checkForms(pairs.map(([word]) => word), pairs.map(([, form]) => form));
      batch.forEach((key, k) => cached.set(key, checks[k] ?? ''));
    }
    return lines.map((line, i) => (line && forms[i] ? cached.get(keyOf(line, forms[i])) ?? '' : ''));
  }

  return { checksFor };
}
