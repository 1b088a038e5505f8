// The search field and the filter of a settings list: the installed tools and the activity.
import { Segmented, type SegmentedOption } from '../../ui';
import { SearchField } from '../../shell/settings/kit';
import './installed-lists.css';

export interface FilterBarProps<V extends string> {
  query: string;
  onQuery: (query: string) => void;
  searchLabel: string;
  placeholder: string;
  filterLabel: string;
  filter: V;
  onFilter: (filter: V) => void;
  options: readonly SegmentedOption<V>[];
}

export function FilterBar<V extends string>({ query, onQuery, searchLabel, placeholder, filterLabel, filter, onFilter, options }: FilterBarProps<V>) {
  return (
    <div className="it-filters">
      <SearchField value={query} onChange={onQuery} label={searchLabel} placeholder={placeholder} />
      <Segmented<V> label={filterLabel} value={filter} onChange={onFilter} options={options} />
    </div>
  );
}
