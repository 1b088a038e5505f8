// The active filter chips, in their fixed order: search, category, publisher, tag, ready.
import { trimWhiteSpace } from '../../../catalog/search';
import { pickText } from '../../../i18n';
import type { Query } from '../../../ipc/types';
import { facetName, facetValueLabel } from './facet-options';

export type ChipId = 'search' | 'category' | 'author' | 'tag' | 'ready';

export interface FilterChip {
  id: ChipId;
  /** The facet's name shown before the label; none for the ready filter. */
  facet: string | null;
  label: string;
}

export function activeChips(query: Query): FilterChip[] {
  const chips: FilterChip[] = [];
  const search = trimWhiteSpace(query.search);
  if (search !== '') chips.push({ id: 'search', facet: pickText('Search', 'Arama'), label: `“${search}”` });
  if (query.category !== '') chips.push({ id: 'category', facet: facetName('category'), label: facetValueLabel('category', query.category) });
  if (query.author !== '') chips.push({ id: 'author', facet: facetName('author'), label: query.author });
  if (query.tag !== '') chips.push({ id: 'tag', facet: facetName('tag'), label: facetValueLabel('tag', query.tag) });
  if (query.onlyReady) chips.push({ id: 'ready', facet: null, label: readyLabel() });
  return chips;
}

export function readyLabel(): string {
  return pickText('Ready to install', 'Kuruluma hazır');
}

export function removeChipLabel(label: string): string {
  return pickText(`Remove filter ${label}`, `${label} filtresini kaldır`);
}

/** The query change that removes a chip other than the search one. */
export function chipRemoval(id: Exclude<ChipId, 'search'>): Partial<Query> {
  switch (id) {
    case 'category':
      return { category: '' };
    case 'author':
      return { author: '' };
    case 'tag':
      return { tag: '' };
    case 'ready':
      return { onlyReady: false };
  }
}
