// Characters that a name may hold without the user seeing them: spaces of
// every kind, tabs, zero-width and other format characters, controls. The
// notes echo each as a visible mark, so that a refused line shows why.
const INVISIBLE = /[\p{White_Space}\p{Cc}\p{Cf}]/gu;
const INVISIBLE_MARKS = { ' ': '␣', '\t': '⇥' };
const OTHER_INVISIBLE_MARK = '⍽';

function codePoint(character) {
  return 'U+' + character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0');
}

export function visibleCharacter(character) {
  return character.match(INVISIBLE) ? INVISIBLE_MARKS[character] ?? OTHER_INVISIBLE_MARK : character;
}

// "Κροῖσος " as "Κροῖσος␣ (U+0020)": the marks, then each invisible
// character's code point once.
export function echoedWord(word) {
  const invisible = [...new Set(word.match(INVISIBLE) ?? [])];
  const marked = word.replace(INVISIBLE, visibleCharacter);
  return invisible.length ? `${marked} (${invisible.map(codePoint).join(', ')})` : marked;
}
