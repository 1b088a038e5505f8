// The community edit form's rules: its starting values, text cleaning, local validation, the
// change set sent to the site, the field error texts and the choice tables of the form.
import { pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import { COMMUNITY_FIELDS } from '../../shell/site-kit/community-fields';
import { COMMUNITY_AGENT_IDS, communityAgentName } from './community-agents';

export interface EditFormValues {
  name: string;
  about: string;
  rules: string;
  category: string;
  agents: string[];
  visibility: string;
  slow: number;
}

export type EditRecord = Pick<CommunityDetail, 'name' | 'about' | 'rules' | 'category' | 'agents' | 'visibility' | 'slow'>;

export function editFormValues(record: EditRecord): EditFormValues {
  return {
    name: record.name,
    about: record.about ?? '',
    rules: record.rules ?? '',
    category: record.category ?? '',
    agents: [...record.agents],
    visibility: record.visibility,
    slow: record.slow ?? 0,
  };
}

// Control characters, invisible separators, direction marks and fillers that a name or text
// must not carry.
const UNWANTED =
  // eslint-disable-next-line no-control-regex -- removing control characters is the point
  /[\u0000-\u0008\u000B\u000C\u000E-\u001F\u007F-\u009F\u00AD\u061C\u115F\u1160\u180E\u200B\u200E\u200F\u2028\u2029\u2060\u202A-\u202E\u2066-\u2069\u3164\uFEFF\uFFA0]/gu;

export const cleanText = (text: string): string => text.replace(UNWANTED, '').trim();

export const cleanLine = (text: string): string => cleanText(text.replace(/\s+/gu, ' '));

export const NAME_MIN = 3;
export const NAME_MAX = 60;
export const NAME_INPUT_MAX = 80;
export const ABOUT_MAX = 500;
export const RULES_MAX = 2000;
export const MOST_AGENTS = 6;

export { COMMUNITY_AGENT_IDS, communityAgentName };

export const VISIBILITIES = ['acik', 'onayli', 'gizli'] as const;
export const SLOW_STEPS = [0, 10, 30, 60, 300] as const;

export type EditField = 'name' | 'about' | 'rules' | 'category' | 'agents' | 'visibility' | 'slow';
export type EditCode = 'required' | 'too-short' | 'too-long' | 'too-many' | 'gecersiz';
export type EditProblems = Partial<Record<EditField, EditCode>>;

/**
 * Local problems of the values, at most one per field. `start` holds the values the form began
 * with: agent ids already on the record pass even when this interface does not know them, so an
 * id the site added later never blocks saving an unrelated change; ids added in this edit must be
 * in the table.
 */
export function validateEditForm(values: EditFormValues, start?: EditFormValues): EditProblems {
  const problems: EditProblems = {};
  const name = cleanLine(values.name);
  if (name === '') problems.name = 'required';
  else if (name.length < NAME_MIN) problems.name = 'too-short';
  else if (name.length > NAME_MAX) problems.name = 'too-long';
  if (cleanText(values.about).length > ABOUT_MAX) problems.about = 'too-long';
  if (cleanText(values.rules).length > RULES_MAX) problems.rules = 'too-long';
  const held = new Set(start?.agents ?? []);
  if (values.agents.length > MOST_AGENTS) problems.agents = 'too-many';
  else if (new Set(values.agents).size !== values.agents.length || values.agents.some((id) => !held.has(id) && !COMMUNITY_AGENT_IDS.includes(id))) {
    problems.agents = 'gecersiz';
  }
  if (values.category !== '' && !(COMMUNITY_FIELDS as readonly string[]).includes(values.category)) problems.category = 'gecersiz';
  if (!(VISIBILITIES as readonly string[]).includes(values.visibility)) problems.visibility = 'gecersiz';
  if (!(SLOW_STEPS as readonly number[]).includes(values.slow)) problems.slow = 'gecersiz';
  return problems;
}

export interface EditChanges {
  name?: string;
  about?: string;
  rules?: string;
  category?: string | null;
  agents?: string[];
  visibility?: string;
  slow?: number;
}

/** The fields that differ from the starting values; name, visibility and slow mode only for the owner. */
export function editFormChanges(values: EditFormValues, start: EditFormValues, owner: boolean): EditChanges {
  const changes: EditChanges = {};
  if (owner && cleanLine(values.name) !== cleanLine(start.name)) changes.name = cleanLine(values.name);
  if (cleanText(values.about) !== cleanText(start.about)) changes.about = cleanText(values.about);
  if (cleanText(values.rules) !== cleanText(start.rules)) changes.rules = cleanText(values.rules);
  if (values.category !== start.category) changes.category = values.category === '' ? null : values.category;
  if (values.agents.join(',') !== start.agents.join(',')) changes.agents = [...values.agents];
  if (owner && values.visibility !== start.visibility) changes.visibility = values.visibility;
  if (owner && values.slow !== start.slow) changes.slow = values.slow;
  return changes;
}

export const hasChanges = (changes: EditChanges): boolean => Object.keys(changes).length > 0;

/** The text of a local code; `limit` is the field's minimum or maximum. */
export function fieldErrorText(code: string, limit?: number): string {
  switch (code) {
    case 'required':
      return pickText('This field is required.', 'Bu alan gerekli.');
    case 'too-short':
      return pickText(`At least ${limit ?? NAME_MIN} characters.`, `En az ${limit ?? NAME_MIN} karakter.`);
    case 'too-long':
      return pickText(`At most ${limit ?? 0} characters.`, `En fazla ${limit ?? 0} karakter.`);
    case 'too-many':
      return pickText(`At most ${MOST_AGENTS} agents.`, `En fazla ${MOST_AGENTS} ajan.`);
    default:
      return pickText('This value is not accepted.', 'Bu değer kabul edilmiyor.');
  }
}

/** The text of a field's local code with that field's own limit. */
export function problemText(field: EditField, code: EditCode): string {
  if (code === 'too-short') return fieldErrorText(code, NAME_MIN);
  if (code === 'too-long') return fieldErrorText(code, field === 'name' ? NAME_MAX : field === 'about' ? ABOUT_MAX : RULES_MAX);
  return fieldErrorText(code);
}

export function visibilityHelp(visibility: string): string {
  switch (visibility) {
    case 'acik':
      return pickText('Anyone can find it and join.', 'Herkes bulabilir ve katılabilir.');
    case 'onayli':
      return pickText('Anyone can find it; moderators approve who joins.', 'Herkes bulabilir; katılanları moderatörler onaylar.');
    default:
      return pickText('Not listed. Only members and invited people can see it.', 'Listelenmez. Yalnız üyeler ve davetliler görebilir.');
  }
}

/** What changing the visibility from `from` to `to` means for people; null when nothing changes. */
export function visibilityChangeNote(from: string, to: string): string | null {
  if (from === to) return null;
  if (to === 'gizli') return pickText('The community leaves the directory. Only members and invited people will see it.', 'Topluluk dizinden çıkar. Yalnız üyeler ve davetliler görür.');
  if (to === 'onayli') return pickText('New people will need a moderator’s approval to join.', 'Yeni gelenler katılmak için moderatör onayı bekler.');
  if (to === 'acik' && from === 'gizli') return pickText('The community appears in the directory and anyone can join.', 'Topluluk dizinde görünür ve herkes katılabilir.');
  if (to === 'acik' && from === 'onayli') {
    return pickText('Anyone can join without approval. Pending requests stay until you handle them.', 'Herkes onaysız katılabilir. Bekleyen istekler sen karar verene kadar kalır.');
  }
  return null;
}

export function slowStepLabel(seconds: number): string {
  if (seconds === 0) return pickText('Slow mode off', 'Yavaş mod kapalı');
  if (seconds === 60) return pickText('One message a minute', 'Dakikada bir mesaj');
  if (seconds === 300) return pickText('One message every 5 minutes', '5 dakikada bir mesaj');
  return pickText(`One message every ${seconds} seconds`, `${seconds} saniyede bir mesaj`);
}
