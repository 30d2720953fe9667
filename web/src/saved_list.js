// The list, and the forms of an opened name index, kept in the browser's
// own storage so that a reload or a closed tab does not lose an editor's
// work. Storage that is full or refused (a private window) keeps nothing,
// and the page works as before.
const KEY = 'zentok.list';

export function loadList() {
  try {
    const saved = JSON.parse(localStorage.getItem(KEY));
    if (saved && typeof saved.input === 'string') {
      const chosen = Array.isArray(saved.chosen) && saved.chosen.every((form) => typeof form === 'string') ? saved.chosen : null;
      return { input: saved.input, chosen };
    }
  } catch {
    // Nothing kept, or not by this page: start empty.
  }
  return null;
}

export function saveList(input, chosen) {
  try {
    if (input === '' && !chosen) localStorage.removeItem(KEY);
    else localStorage.setItem(KEY, JSON.stringify({ input, chosen }));
  } catch {
    // Not kept; the page goes on.
  }
}

// Writing out a long list takes a while: it is written once typing pauses,
// not at every keystroke, and whatever still waits is written as the page
// is left or hidden.
const SAVE_PAUSE_MS = 500;

export function createListSaver(save = saveList) {
  let waiting = null;
  let timer = null;
  function flush() {
    clearTimeout(timer);
    timer = null;
    if (waiting) save(...waiting);
    waiting = null;
  }
  addEventListener('pagehide', flush);
  addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') flush(); });
  return {
    save(input, chosen) {
      waiting = [input, chosen];
      clearTimeout(timer);
      timer = setTimeout(flush, SAVE_PAUSE_MS);
    },
    flush,
  };
}
