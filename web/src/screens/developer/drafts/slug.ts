// Short names and tags made from what the developer typed.
import { pickText } from '../../../i18n';
import { DRAFT_LIMITS } from './skill-draft';

const SLUG_SHAPE = /^[a-z0-9]+(?:-[a-z0-9]+)*$/;

/** The slug a title gives: Turkish lower-casing, ASCII letters and digits joined by single "-", at most 40. */
export function slug_from_title(title: string): string {
  return title
    .toLocaleLowerCase('tr-TR')
    .replace(/ı/g, 'i')
    .normalize('NFKD')
    .replace(/[^A-Za-z0-9_\s-]/g, '')
    .trim()
    .replace(/[\s_-]+/g, '-')
    .slice(0, DRAFT_LIMITS.slugMax)
    .replace(/^-+|-+$/g, '');
}

/** True when the slug may go into SKILL.md and the web address. */
export function is_valid_slug(slug: string): boolean {
  return slug.length >= DRAFT_LIMITS.slugMin && slug.length <= DRAFT_LIMITS.slugMax && SLUG_SHAPE.test(slug);
}

/** What is wrong with the slug, or the empty text. */
export function slug_problem(slug: string): string {
  const max = DRAFT_LIMITS.slugMax;
  if (slug === '') return pickText('Required.', 'Gerekli.');
  if (slug.length < DRAFT_LIMITS.slugMin) return pickText('At least 3 characters.', 'En az 3 karakter.');
  if (slug.length > max) return pickText(`At most ${max} characters.`, `En fazla ${max} karakter.`);
  if (/[^a-z0-9-]/.test(slug)) return pickText('Lowercase letters, digits and dashes only.', 'Yalnız küçük harf, rakam ve tire.');
  if (!SLUG_SHAPE.test(slug)) {
    return pickText('No dash at the start, the end or twice in a row.', 'Başta, sonda ya da art arda tire olmaz.');
  }
  return '';
}

/** A tag as kept: trimmed, Turkish lower case, blanks made "-", at most 24 characters. */
export function normalize_tag(text: string): string {
  return text.trim().toLocaleLowerCase('tr-TR').replace(/\s+/g, '-').slice(0, DRAFT_LIMITS.tagMax);
}
