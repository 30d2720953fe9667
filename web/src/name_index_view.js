// An opened name index as the page shows it: the forms it gives, checked
// line by line, the summary of the check, and why a file could not be read.
import {
  INDEX_TOO_LARGE, NAME_INDEX_MAX_BYTES, indexProblemMessage, indexSummary, readNameIndex,
} from './name_index.js';
import { ref } from './vue.js';

export function useNameIndex() {
  const chosen = ref(null);   // the forms an opened name index gives, by line
  const summary = ref('');    // how many of those were checked and differ
  const problem = ref('');    // why the last file chosen could not be opened

  // The names of `file`, or null where it cannot be read.
  async function open(file) {
    // Too large a file is not read at all.
    const read = file.size > NAME_INDEX_MAX_BYTES
      ? { problem: INDEX_TOO_LARGE }
      : readNameIndex(new Uint8Array(await file.arrayBuffer()));
    if (read.problem) {
      problem.value = indexProblemMessage(file.name, read.problem);
      return null;
    }
    problem.value = '';
    chosen.value = read.chosen;
    summary.value = '';
    return read.names;
  }

  // The check follows the index's rows while each is still one line; a line
  // added or taken away ends it. The forms that still hold, or null.
  function formsFor(lineCount) {
    if (chosen.value && chosen.value.length !== lineCount) {
      chosen.value = null;
      summary.value = '';
    }
    return chosen.value;
  }

  // The forms kept from before a reload.
  function restore(forms) {
    chosen.value = forms;
  }

  function forget() {
    chosen.value = null;
    summary.value = '';
    problem.value = '';
  }

  function summarise(records, forms) {
    summary.value = forms ? indexSummary(records, forms).text : '';
  }

  return { chosen, summary, problem, open, formsFor, restore, forget, summarise };
}
