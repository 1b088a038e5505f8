// The Browse toolbar, a search landmark: the search field, the three facets, "Ready to install",
// the live result count, the sort select and the layout switch.
import type { RefObject } from 'react';
import { LayoutGrid, List } from 'lucide-react';
import { countNoun, formatCount, pickText } from '../../../i18n';
import type { Overview, Query } from '../../../ipc/types';
import { Chip, SearchField, Segmented, Select } from '../../../ui';
import { facetOptions, type FacetId } from './facet-options';
import { FacetPopover } from './facet-popover';
import { readyLabel } from './filter-chips-model';

export interface ResultCountInput {
  /** The first query is under way: nothing answered yet. */
  firstLoading: boolean;
  failed: boolean;
  total: number;
  capped: boolean;
}

export function resultCountText({ firstLoading, failed, total, capped }: ResultCountInput): string {
  if (firstLoading) return pickText('Loading…', 'Yükleniyor…');
  if (failed) return pickText('Results unavailable', 'Sonuçlar alınamadı');
  return `${formatCount(total, capped)} ${capped ? pickText('results', 'sonuç') : countNoun(total, ['result', 'results'], 'sonuç')}`;
}

export const SORTS = ['recommended', 'stars', 'name', 'author'] as const;

function sortOptions() {
  return [
    { value: 'recommended', label: pickText('Recommended', 'Önerilen') },
    { value: 'stars', label: pickText('Most stars', 'En çok yıldız') },
    { value: 'name', label: pickText('Name A–Z', 'İsim A–Z') },
    { value: 'author', label: pickText('Publisher', 'Yayıncı') },
  ];
}

/** The sort the select shows: an empty or unknown one is Recommended. */
export function shownSort(sort: string): string {
  return (SORTS as readonly string[]).includes(sort) ? sort : 'recommended';
}

export interface ToolbarProps {
  query: Query;
  searchText: string;
  onSearchText: (text: string) => void;
  overview: Overview | null;
  onPatch: (patch: Partial<Query>) => void;
  count: ResultCountInput;
  layout: 'grid' | 'list';
  onLayout: (layout: 'grid' | 'list') => void;
  searchRef?: RefObject<HTMLInputElement | null>;
}

const FACETS: readonly FacetId[] = ['category', 'author', 'tag'];

export function Toolbar({ query, searchText, onSearchText, overview, onPatch, count, layout, onLayout, searchRef }: ToolbarProps) {
  return (
    <div role="search" className="br-toolbar">
      <SearchField
        ref={searchRef}
        frameClassName="br-search"
        size="lg"
        data-library-search=""
        aria-label={pickText('Search catalog', 'Katalogda ara')}
        placeholder={pickText('Search skills, MCP servers or publishers', 'Skill, MCP sunucusu veya yayıncı ara')}
        value={searchText}
        onValue={onSearchText}
      />
      <div className="br-toolbar-row">
        <div role="group" aria-label={pickText('Filters', 'Filtreler')} className="br-facets">
          {FACETS.map((facet) => (
            <FacetPopover
              key={facet}
              facet={facet}
              options={facetOptions(facet, overview, query[facet])}
              value={query[facet]}
              onChange={(value) => onPatch({ [facet]: value })}
            />
          ))}
          <Chip selected={query.onlyReady} className="br-ready" onClick={() => onPatch({ onlyReady: !query.onlyReady })}>
            {readyLabel()}
          </Chip>
        </div>
        <p className="br-result-count ui-num" aria-live="polite">
          {resultCountText(count)}
        </p>
        <div className="br-toolbar-end">
          <Select
            size="md"
            className="br-sort"
            aria-label={pickText('Sort', 'Sırala')}
            lead={<span className="br-sort-lead">{pickText('Sort', 'Sırala')}</span>}
            value={shownSort(query.sort)}
            options={sortOptions()}
            onValueChange={(sort) => onPatch({ sort })}
          />
          <Segmented
            label={pickText('Layout', 'Görünüm')}
            iconOnly
            value={layout}
            onChange={onLayout}
            options={[
              { value: 'list', label: pickText('List', 'Liste'), icon: <List aria-hidden /> },
              { value: 'grid', label: pickText('Grid', 'Izgara'), icon: <LayoutGrid aria-hidden /> },
            ]}
          />
        </div>
      </div>
    </div>
  );
}
