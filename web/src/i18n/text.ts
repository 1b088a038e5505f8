// Two-language texts: every text of the interface is written where it is used as an English and
// a Turkish pair, and the current language picks one when the text is produced.
import { getLanguage } from './language';
import { formatNumber } from './format';

/** The Turkish text when the interface speaks Turkish, else the English one. */
export function pickText(english: string, turkish: string): string {
  return getLanguage() === 'tr' ? turkish : english;
}

/** English singular and plural of a noun that follows a number. */
export type EnglishNoun = readonly [singular: string, plural: string];

/**
 * The noun that follows `count`: in English the singular for exactly 1, else the plural; in
 * Turkish always the one form (Turkish nouns stay singular after a number).
 */
export function countNoun(count: number, english: EnglishNoun, turkish: string): string {
  if (getLanguage() === 'tr') return turkish;
  return count === 1 ? english[0] : english[1];
}

/** `count` formatted for the locale, "+" when `plus`, a blank and the noun: "1,234 skills". */
export function countLabel(
  count: number,
  english: EnglishNoun,
  turkish: string,
  plus = false,
): string {
  const noun = getLanguage() === 'tr' ? turkish : count === 1 && !plus ? english[0] : english[1];
  return `${formatNumber(count)}${plus ? '+' : ''} ${noun}`;
}
