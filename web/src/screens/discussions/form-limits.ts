// The limits of the discussion forms, counted as the site counts them: the text trimmed at both
// ends, in UTF-16 code units. The messages of a failed check, the counters and the channels a
// user may post in.
import { formatNumber } from '../../i18n/format';
import { pickText } from '../../i18n/text';

export interface Limit {
  min: number;
  max: number;
}

export const TITLE_LIMIT: Limit = { min: 6, max: 120 };
export const BODY_LIMIT: Limit = { min: 10, max: 4000 };
export const REPLY_LIMIT: Limit = { min: 3, max: 600 };
/** The title field takes a little more than the limit, so an over-long title shows as over. */
export const TITLE_INPUT_MAX = 160;
/** The community search command's limit; the site-wide list takes more. */
export const SCOPED_SEARCH_MAX = 60;
export const SEARCH_MAX = 180;

export type CheckResult = 'required' | 'too-short' | 'too-long' | 'kanal';

const POSTABLE = ['genel', 'yardim', 'vitrin', 'benchmark', 'fikir'] as const;

/** The channels a user may post in; administrators may post announcements too. */
export function postableChannels(admin: boolean): readonly string[] {
  return admin ? [...POSTABLE, 'duyuru'] : POSTABLE;
}

export function textLength(text: string): number {
  return text.trim().length;
}

export function checkLength(text: string, limit: Limit): CheckResult | null {
  const length = textLength(text);
  if (length === 0) return 'required';
  if (length < limit.min) return 'too-short';
  if (length > limit.max) return 'too-long';
  return null;
}

/** "600 characters", "1 character" / "600 karakter". */
export function characterCount(count: number): string {
  const number = formatNumber(count);
  return pickText(`${number} ${count === 1 ? 'character' : 'characters'}`, `${number} karakter`);
}

export function checkMessage(result: CheckResult, limit: Limit): string {
  switch (result) {
    case 'too-short':
      return pickText(`Write at least ${characterCount(limit.min)}.`, `En az ${characterCount(limit.min)} yaz.`);
    case 'too-long':
      return pickText(`Keep it under ${characterCount(limit.max + 1)}.`, `En fazla ${characterCount(limit.max)} olabilir.`);
    case 'kanal':
      return pickText('Only the team can post in this channel.', 'Bu kanala yalnızca ekip yazabilir.');
    default:
      return pickText('This field is required.', 'Bu alan gerekli.');
  }
}

/** The counter under a field: "12 / 600". */
export function counterText(text: string, limit: Limit): string {
  return `${formatNumber(textLength(text))} / ${formatNumber(limit.max)}`;
}
