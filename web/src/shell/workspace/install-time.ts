// The time of an install's date text, as the installed records write it.

const ZONED = /(?:[zZ]|[+-]\d{2}:?\d{2})$/;
const HAS_CLOCK = /T\d/;

/**
 * The time of an install's date text: a text with a zone, or without a clock, is read as it is
 * (a bare date is midnight UTC); a date and clock without a zone is UTC.
 */
export function installTime(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  const read = ZONED.test(trimmed) || !HAS_CLOCK.test(trimmed) ? trimmed : `${trimmed}Z`;
  const time = Date.parse(read);
  return Number.isNaN(time) ? null : time;
}
