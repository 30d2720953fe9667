// Long lists of distinct, name-like lines, as an editor's index holds them:
// Latin and polytonic Greek, the same list for the same length every time.

const LATIN_ONSETS = ['', 'b', 'c', 'd', 'f', 'g', 'l', 'm', 'n', 'p', 'qu', 'r', 's', 't', 'v', 'ph', 'th', 'ch', 'x', 'tr', 'cl'];
const LATIN_VOWELS = ['a', 'e', 'i', 'o', 'u', 'ae', 'au', 'y'];
const LATIN_ENDINGS = ['us', 'a', 'ius', 'ia', 'es', 'on', 'um', 'ides', 'or', 'ix'];
const GREEK_ONSETS = ['', 'β', 'γ', 'δ', 'θ', 'κ', 'λ', 'μ', 'ν', 'ξ', 'π', 'ρ', 'σ', 'τ', 'φ', 'χ', 'ψ'];
const GREEK_VOWELS = ['α', 'ε', 'ι', 'ο', 'υ', 'ω', 'η', 'ά', 'έ', 'ί', 'ό', 'ύ', 'ώ', 'ή', 'αι', 'ου', 'ει'];
const GREEK_ENDINGS = ['ος', 'ης', 'ων', 'α', 'η', 'ας', 'ευς', 'ις'];
const GREEK_INITIALS = ['Ἀ', 'Ἐ', 'Ὀ', 'Ἡ', 'Ἰ', 'Ὠ', 'Ἁ', 'Ἑ', 'Ὁ', 'Ῥ'];

// A small fixed-seed generator (mulberry32), so the lists never change.
function generator(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (((t ^ (t >>> 14)) >>> 0) % n);
  };
}

function pick(random, list) {
  return list[random(list.length)];
}

function latinName(random) {
  let stem = '';
  for (let k = 1 + random(3); k > 0; --k) stem += pick(random, LATIN_ONSETS) + pick(random, LATIN_VOWELS);
  const name = stem + pick(random, LATIN_ONSETS) + pick(random, LATIN_ENDINGS);
  return name[0].toUpperCase() + name.slice(1);
}

function greekName(random) {
  let name = random(3) === 0 ? pick(random, GREEK_INITIALS) : '';
  for (let k = 1 + random(3); k > 0; --k) name += pick(random, GREEK_ONSETS) + pick(random, GREEK_VOWELS);
  name += pick(random, GREEK_ONSETS) + pick(random, GREEK_ENDINGS);
  return name[0].toUpperCase() + name.slice(1);
}

// `count` distinct lines, two in three Latin and one in three Greek.
export function distinctNames(count, seed = 16) {
  const random = generator(seed);
  const names = new Set();
  while (names.size < count) names.add(random(3) === 0 ? greekName(random) : latinName(random));
  return [...names];
}
