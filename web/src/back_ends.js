// The page talks to whichever back end it was opened from through a few
// operations; each platform implements them in its own way.

async function post(url, body) {
  const init = { method: 'POST', headers: { 'Content-Type': 'application/json' } };
  if (body !== undefined) init.body = JSON.stringify(body);
  const answer = await fetch(url, init);
  return answer.json();
}

// The records of a batch of lines, one for each, in order. An answer that is
// not such a list (an error answer, or a body that is not JSON at all) stands
// for every line of the batch, so that each shows it as a note.
async function postBatch(url, words) {
  const answer = await fetch(url, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ Words: words }),
  });
  const records = await answer.json().catch(() => ({ message: `${answer.status} ${answer.statusText}` }));
  return Array.isArray(records) && records.length === words.length ? records : words.map(() => records);
}

// A name index file's bytes, read by the program: its names and forms, or
// why it cannot be read. A file the program refuses to take in is too large.
async function postFile(url, bytes) {
  const answer = await fetch(url, { method: 'POST', headers: { 'Content-Type': 'application/octet-stream' }, body: bytes });
  if (answer.status === 413) return { Problem: 'too-large' };
  return answer.json();
}

// The checks of a batch of chosen forms; anything but such a list is a
// failure, since no check may pass for another.
async function postChecks(url, words, forms) {
  const checks = await post(url, { Words: words, Forms: forms });
  if (!Array.isArray(checks) || checks.length !== words.length) throw new Error(`${url}: ${JSON.stringify(checks)}`);
  return checks;
}

// Back ends that answer one line at a time, asked in turn. Awaiting a timer
// first lets the page handle typing between two batches.
async function oneByOne(translate, words) {
  await new Promise((resolve) => setTimeout(resolve));
  const records = [];
  for (const word of words) records.push(await translate(word));
  return records;
}

// Served by the desktop program on the loopback address.
export const programBackEnd = {
  version: () => post('./version'),
  latest: () => post('./latest'),
  explain: (word) => post('./explain', { Word: word }),
  translateAll: (words) => postBatch('./translate-all', words),
  readNameIndex: (bytes) => postFile('./name-index', bytes),
  checkForms: (words, forms) => postChecks('./check-forms', words, forms),
  // What a request that fails outright means here.
  unreachable: '砚舟程序已停止，请重新启动后刷新本页',
};

// The browser-only build, whose WebAssembly module defines these globals.
export const webAssemblyBackEnd = {
  version: async () => globalThis.__version(),
  latest: async () => globalThis.__latest(),
  explain: async (word) => globalThis.__explain(word),
  translateAll: (words) => oneByOne(async (word) => globalThis.__translate(word), words),
  readNameIndex: async (bytes) => globalThis.__readNameIndex(bytes),
  checkForms: async (words, forms) => globalThis.__checkForms(words, forms),
  unreachable: '砚舟网页版出错，请刷新本页',
};

// Opened straight from disk with no back end: echoes, so the page can be
// looked at without a server.
const echoed = (word) => ({ Word: word, Translated: word.toUpperCase(), Comment: [], Debug: [], Err: '' });
export const echoBackEnd = {
  version: async () => 'DUMMY',
  latest: async () => ({ Latest: 'DUMMY', ReleaseURL: '' }),
  explain: async (word) => ({
    ...echoed(word), SpecialInput: null, Screening: null, Stages: [], StagesOmitted: false, Notes: [],
  }),
  translateAll: (words) => oneByOne(async (word) => echoed(word), words),
  // Reading a name index takes the program.
  readNameIndex: async () => ({ Problem: 'no-program' }),
  checkForms: async (words) => words.map(() => ''),
  unreachable: '砚舟网页版出错，请刷新本页',
};
