// The empty state of the results, by the case of the query.
import { SearchX, Star } from 'lucide-react';
import type { Query } from '../../../ipc/types';
import { Button, EmptyState } from '../../../ui';
import { emptyCase } from './empty-case';
import type { BrowseSubView } from './landing-slot';

export interface EmptyResultsProps {
  query: Query;
  subView: BrowseSubView;
  /** Empties the search, sets the default query (favourites kept when asked), focuses the search. */
  onReset: (keepFavorites: boolean) => void;
}

export function EmptyResults({ query, subView, onReset }: EmptyResultsProps) {
  const shown = emptyCase(query, subView);
  return (
    <EmptyState
      className="br-empty"
      level={2}
      art={shown.id === 'no-matches' ? <SearchX /> : <Star />}
      title={shown.title}
      body={shown.body}
      actions={
        shown.action !== null ? (
          <Button variant="primary" onClick={() => onReset(shown.keepFavorites)}>
            {shown.action}
          </Button>
        ) : null
      }
    />
  );
}
