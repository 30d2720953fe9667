// What the back ends answer for one line.

export function isTranslation(record) {
  return record !== null && typeof record === 'object' && typeof record.Translated === 'string';
}

// An answer that is not a translation (the server's own error answer) is
// shown as a note on its line and not cached, so the next pass asks again.
export function asTranslation(line, record) {
  if (isTranslation(record)) return record;
  const reason = record && typeof record.message === 'string' ? record.message : '无效的应答';
  return { Word: line, Translated: '', Comment: null, Debug: null, Err: '服务器未能转写此行（' + reason + '）' };
}

export function isExplanation(record) {
  return isTranslation(record) && 'Stages' in record && Array.isArray(record.Notes);
}
