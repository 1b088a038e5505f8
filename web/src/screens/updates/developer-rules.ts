// The rules of the developer portal's Updates section: the skill choices from the catalogue and
// the developer's own updates, the checks of an announcement, and the fields a failure marks.
import { SITE_URL } from '../../config/build-settings';
import type { Item, Query } from '../../ipc/types';
import { DEFAULT_QUERY } from '../../catalog/default-query';
import type { UpdateRow } from '../../ipc/update-types';
import { siteErrorText, type SiteErrorRecord } from '../../ipc/site-errors';
import { localeTag } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { isSkillKey, keyName, skillKeyOf } from './skill-key';

export const REPOS_QUERIED = 6;
export const VERSION_MAX = 40;
export const NOTE_MIN = 3;
export const NOTE_MAX = 500;

export interface SkillOption {
  key: string;
  name: string;
}

/** The repositories to look up: lower case, each once, sorted, at most six. */
export function reposToQuery(repos: readonly string[]): string[] {
  return [...new Set(repos.map((repo) => repo.trim().toLowerCase()).filter((repo) => repo !== ''))].sort().slice(0, REPOS_QUERIED);
}

/** The catalogue query of a repository: its name after "/" among the skills. */
export function repoQuery(repo: string): Query {
  const slash = repo.indexOf('/');
  return { ...DEFAULT_QUERY, search: slash >= 0 ? repo.slice(slash + 1) : repo, kind: 'skill', pageSize: 24 };
}

/**
 * The skills a developer may announce: catalogue skills of their repositories, then the "k:"
 * skills of their own updates not chosen yet; sorted by name.
 */
export function skillOptions(repos: readonly string[], found: readonly Pick<Item, 'id' | 'name' | 'repo'>[], own: readonly UpdateRow[]): SkillOption[] {
  const mine = new Set(repos.map((repo) => repo.trim().toLowerCase()));
  const options = new Map<string, string>();
  for (const item of found) {
    const key = skillKeyOf(item.id);
    if (key === null || !key.startsWith('k:') || options.has(key) || !mine.has(item.repo.trim().toLowerCase())) continue;
    options.set(key, item.name.trim() || keyName(key));
  }
  for (const row of own) {
    if (!row.skill.startsWith('k:') || !isSkillKey(row.skill) || options.has(row.skill)) continue;
    options.set(row.skill, row.title.trim() || keyName(row.skill));
  }
  const collator = new Intl.Collator(localeTag());
  return [...options].map(([key, name]) => ({ key, name })).sort((a, b) => collator.compare(a.name, b.name));
}

export type AnnounceField = 'skill' | 'version' | 'note';
export type FieldErrors = Partial<Record<AnnounceField, string>>;

const VERSION = /^[A-Za-z0-9_.+-]{1,40}$/;

/** Every failure of the form, by field. */
export function checkAnnouncement(form: { skill: string; version: string; note: string }): FieldErrors {
  const errors: FieldErrors = {};
  if (form.skill === '') errors.skill = pickText('Choose the skill you updated.', 'Güncellediğin skill’i seç.');
  const version = form.version.trim();
  if (version !== '' && !VERSION.test(version)) {
    errors.version = pickText(
      'Use letters, digits and . _ + - only, up to 40 characters (for example 1.4.0).',
      'Yalnızca harf, rakam ve . _ + - kullan, en fazla 40 karakter (örneğin 1.4.0).',
    );
  }
  const note = form.note.trim();
  if (note.length < NOTE_MIN) errors.note = pickText('Say in a few words what changed.', 'Neyin değiştiğini birkaç sözcükle anlat.');
  else if (note.length > NOTE_MAX) errors.note = pickText(`Keep it under ${NOTE_MAX} characters.`, `${NOTE_MAX} karakterin altında tut.`);
  return errors;
}

function siteHostName(): string {
  try {
    return new URL(SITE_URL).hostname;
  } catch {
    return SITE_URL;
  }
}

const FIELDS: readonly AnnounceField[] = ['skill', 'version', 'note'];

/** The fields a failed announcement marks; empty when the failure names none of them. */
export function failureFields(error: SiteErrorRecord): FieldErrors {
  const errors: FieldErrors = {};
  if ((error.kind === 'validation' || error.kind === 'conflict') && error.field) {
    const field = error.field.split('.')[0] as AnnounceField;
    if (FIELDS.includes(field)) errors[field] = siteErrorText(error);
  }
  if (error.kind === 'notFound') {
    errors.skill = pickText(`This skill is not linked to your account on ${siteHostName()}.`, `Bu skill ${siteHostName()} hesabına bağlı değil.`);
  }
  if (error.kind === 'conflict') {
    errors.version = pickText('This version was already announced. Use a new version name.', 'Bu sürüm zaten bildirildi. Yeni bir sürüm adı kullan.');
  }
  return errors;
}

export function reviewBadge(status: UpdateRow['status']): { label: string; tone: 'info' | 'success' | 'warning' | 'neutral' } {
  switch (status) {
    case 'review':
      return { label: pickText('In review', 'İncelemede'), tone: 'info' };
    case 'published':
      return { label: pickText('Published', 'Yayında'), tone: 'success' };
    case 'rejected':
      return { label: pickText('Not accepted', 'Kabul edilmedi'), tone: 'warning' };
    default:
      return { label: pickText('Unknown', 'Bilinmiyor'), tone: 'neutral' };
  }
}
