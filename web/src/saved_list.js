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
