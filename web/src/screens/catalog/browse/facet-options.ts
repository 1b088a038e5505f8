// The options of the three facet popovers: categories, publishers and tags from the overview,
// with a set value the overview does not list put first without a count, and the filter field's
// matching.
import { categoryLabel, tagLabel, tagOptions } from '../../../catalog/labels';
import { normalizeSearch } from '../../../catalog/search';
import { countNoun, formatNumber, pickText } from '../../../i18n';
import type { Overview } from '../../../ipc/types';

export type FacetId = 'category' | 'author' | 'tag';

export interface FacetOption {
  value: string;
  label: string;
  /** Null for a set value that the overview does not list. */
  count: number | null;
}

export const TAG_FACET_LIMIT = 40;
/** The category popover offers a filter field only above this many options. */
export const CATEGORY_FILTER_THRESHOLD = 8;

export function facetName(facet: FacetId): string {
  switch (facet) {
    case 'category':
      return pickText('Category', 'Kategori');
    case 'author':
      return pickText('Publisher', 'Yayıncı');
    case 'tag':
      return pickText('Tag', 'Etiket');
  }
}

/** The shown label of a facet's value. */
export function facetValueLabel(facet: FacetId, value: string): string {
  if (facet === 'category') return categoryLabel(value);
  if (facet === 'tag') return tagLabel(value);
  return value;
}

function withSelectedFirst(options: FacetOption[], facet: FacetId, selected: string): FacetOption[] {
  if (selected === '' || options.some((option) => option.value === selected)) return options;
  return [{ value: selected, label: facetValueLabel(facet, selected), count: null }, ...options];
}

export function facetOptions(facet: FacetId, overview: Overview | null, selected: string): FacetOption[] {
  let options: FacetOption[];
  if (facet === 'tag') {
    options = tagOptions(overview?.tags ?? [], selected, TAG_FACET_LIMIT).map(({ tag, count, label }) => ({ value: tag, label, count }));
  } else {
    const pairs = (facet === 'category' ? overview?.categories : overview?.authors) ?? [];
    options = pairs.map(([value, count]) => ({ value, label: facetValueLabel(facet, value), count }));
  }
  return withSelectedFirst(options, facet, selected);
}

/** The options whose folded label holds the folded filter text. */
export function filterOptions(options: readonly FacetOption[], filter: string): FacetOption[] {
  const wanted = normalizeSearch(filter);
  return wanted === '' ? [...options] : options.filter((option) => normalizeSearch(option.label).includes(wanted));
}

export function hasFilterField(facet: FacetId, optionCount: number): boolean {
  return facet !== 'category' || optionCount > CATEGORY_FILTER_THRESHOLD;
}

export function optionCountText(count: number): string {
  return `${formatNumber(count)} ${countNoun(count, ['option', 'options'], 'seçenek')}`;
}

export function filterPlaceholder(facet: FacetId): string {
  const name = facetName(facet);
  return pickText(`Filter ${name.toLowerCase()}`, `${name} içinde ara`);
}
