// Reads the person an invitation or a new moderator is meant for: a handle, taken in lower
// case, else a person id as it is.

const HANDLE = /^[A-Za-z0-9]+(?:_[A-Za-z0-9]+)*$/;
const PERSON_ID = /^[A-Za-z0-9_-]{6,64}$/;

/** The longest text the fields take: every person id the reader accepts fits, with its "@". */
export const PERSON_FIELD_LIMIT = 65;

export function readPerson(text: string): string | null {
  const trimmed = text.trim();
  const person = trimmed.startsWith('@') ? trimmed.slice(1) : trimmed;
  if (person === '') return null;
  if (person.length >= 3 && person.length <= 20 && HANDLE.test(person)) return person.toLowerCase();
  return PERSON_ID.test(person) ? person : null;
}
