// The rules of the staff's picks: the open target, the title, the note in the user's language
// and the element id of a pick's title.
import { getLanguage } from '../../i18n/language';
import type { Pick } from '../../ipc/official-types';
import type { ContentTarget } from '../../shell/links/content-actions';
import { pickActionTarget } from '../../shell/links/content-target';

export const pickTarget = (pick: Pick): ContentTarget | null => pickActionTarget(pick);

const given = (text: string | null | undefined) => (text ? text : null);

/** The key after its two-character prefix ("k:weather" gives "weather"). */
export function pickKeyRest(skill: string): string {
  return /^[a-z]:/.test(skill) ? skill.slice(2) : skill;
}

export function pickTitle(pick: Pick): string {
  return given(pick.card.title) ?? given(pick.card.id) ?? given(pick.card.slug) ?? pickKeyRest(pick.skill);
}

export interface PickNote {
  text: string;
  language: 'en' | 'tr';
}

/** The English note outside Turkish when it is not blank, else the Turkish one, else none. */
export function pickNote(pick: Pick): PickNote | null {
  const english = pick.noteEn?.trim() ?? '';
  if (getLanguage() !== 'tr' && english !== '') return { text: english, language: 'en' };
  const turkish = pick.note?.trim() ?? '';
  return turkish !== '' ? { text: turkish, language: 'tr' } : null;
}

/** "cm-pick-" and the key, every run of other characters than ASCII letters and digits a "-". */
export function pickElementId(skill: string): string {
  return `cm-pick-${skill.replace(/[^A-Za-z0-9]+/g, '-')}`;
}

/** The catalogue lookup's slug of a "p:" pick: the card's id, else the key after "p:". */
export function pickLookupSlug(pick: Pick): string | null {
  if (!pick.skill.startsWith('p:')) return null;
  return given(pick.card.id) ?? given(pick.skill.slice(2));
}
