// The fields a community can name, and their labels ordered for a select.
import { categoryLabel } from '../../catalog/labels';
import { getLanguage } from '../../i18n';

/** The fields of communities, in the site's order. */
export const COMMUNITY_FIELDS = [
  'guvenlik',
  'pazarlama',
  'sosyal',
  'hedef',
  'site',
  'modelleme',
  'video',
  'icerik',
  'veri',
  'kod',
  'devops',
  'ajan',
  'finans',
  'eticaret',
  'iletisim',
  'is',
  'egitim',
  'saglik',
  'gunluk',
  'diger',
] as const;

/** A field's label: the catalogue's category label, the word itself without one. */
export const fieldLabel = (field: string): string => categoryLabel(field);

/** The fields ordered by their labels in the current language. */
export function fieldsByLabel(): { field: string; label: string }[] {
  const language = getLanguage();
  return COMMUNITY_FIELDS.map((field) => ({ field, label: fieldLabel(field) })).sort((a, b) => a.label.localeCompare(b.label, language));
}
