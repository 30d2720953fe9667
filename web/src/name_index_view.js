// An opened name index as the page shows it: the forms it gives, which
// follow their lines as the list is edited, checked line by line; the
// summary of the check, and why a file could not be read.
import { api } from './api.js';
import {
  NAME_INDEX_MAX_BYTES, formsAfterEdit, indexProblemMessage, indexSummary, problemText,
} from './name_index.js';
import { ref } from './vue.js';

// Lists remembered with their forms, so that an undo that brings a list
// back brings its forms back too; long lists are left to the edit's rule.
const REMEMBERED_LISTS = 20;
const REMEMBERED_LIST_LENGTH = 1024 * 1024;

export function useNameIndex() {
  const chosen = ref(null);   // the forms an opened name index gives, by line
  const summary = ref('');    // how many of those were checked and differ
  const problem = ref('');    // why the last file chosen could not be opened
  let formLines = null;       // the lines the forms belong to
  const remembered = new Map();  // list text → its forms

  // What the program reads in `file` ({ Names, Given }), or null where it
  // cannot be read, with the reason shown. Nothing else changes yet.
  async function read(file) {
    // Too large a file is not read at all.
    const answer = file.size > NAME_INDEX_MAX_BYTES
      ? { Problem: 'too-large' }
      : await api().readNameIndex(new Uint8Array(await file.arrayBuffer()));
    if (answer.Problem) {
      problem.value = indexProblemMessage(file.name, problemText(answer));
      return null;
    }
    problem.value = '';
    return answer;
  }

  // Takes the forms of an index read: the names are the list from now on.
  function use(index) {
    chosen.value = index.Given;
    formLines = index.Given ? index.Names : null;
    remembered.clear();
    summary.value = '';
  }

  // The forms of `lines` (the list as it now stands), carried over from
  // the lines they were given for; null without an index.
  function formsFor(lines, text) {
    if (!chosen.value) return null;
    if (remembered.has(text)) {
      chosen.value = remembered.get(text);
    } else if (formLines && formLines !== lines) {
      chosen.value = formsAfterEdit(formLines, lines, chosen.value);
      // A list whose rows all went (another list pasted over it) ends the check.
      if (chosen.value.every((form) => form === '')) {
        forget();
        return null;
      }
    } else if (!formLines && chosen.value.length !== lines.length) {
      // Forms kept from before a reload belong to the list kept with them.
      chosen.value = null;
      return null;
    }
    formLines = lines;
    if (text.length <= REMEMBERED_LIST_LENGTH) {
      remembered.delete(text);
      remembered.set(text, chosen.value);
      if (remembered.size > REMEMBERED_LISTS) remembered.delete(remembered.keys().next().value);
    }
    return chosen.value;
  }

  // The forms kept from before a reload.
  function restore(forms) {
    chosen.value = forms;
    formLines = null;
  }

  function forget() {
    chosen.value = null;
    formLines = null;
    remembered.clear();
    summary.value = '';
    problem.value = '';
  }

  function summarise(checks) {
    summary.value = checks ? indexSummary(checks).text : '';
  }

  return { chosen, summary, problem, read, use, formsFor, restore, forget, summarise };
}
