// Explanations asked of the back end, kept for the lines asked again.
import { api } from './api.js';
import { isExplanation } from './records.js';

const EXPLANATION_CACHE_BOUND = 200;
const explanations = new Map();

export async function explanationOf(word) {
  if (explanations.has(word)) return explanations.get(word);
  const record = await api().explain(word);
  if (isExplanation(record)) {
    if (explanations.size >= EXPLANATION_CACHE_BOUND) explanations.clear();
    explanations.set(word, record);
  }
  return record;
}
