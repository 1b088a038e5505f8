// The results in the chosen layout, in the answered order, ranked in the top chart. Each entry
// is memoised on its item and its state, so typing in the search field draws none of them; a
// switch of language draws them all.
import { memo } from 'react';
import { useLanguage } from '../../../i18n';
import type { InstalledRecord, Item } from '../../../ipc/types';
import { itemInstallState, type InstallJob } from '../../../shell/workspace/install-context';
import { ItemListHeader } from '../cards';
import { useUnfold } from '../../../ui/use-unfold';
import { ResultEntry, type EntryActions } from './result-entry';

export interface ResultListProps {
  items: readonly Item[];
  layout: 'grid' | 'list';
  /** The rank of the first item when the list is ranked, else null. */
  rankStart: number | null;
  busy: boolean;
  stale: boolean;
  favorites: readonly string[];
  installed: readonly InstalledRecord[];
  jobs: readonly InstallJob[];
  target: string | null;
  checkedIds: readonly string[];
  peekedId: string | null;
  openedId: string | null;
  native: boolean;
  actions: EntryActions;
}

/** Cards mounted a turn while the splash covers the window: about one row of the grid. */
const UNFOLD_STEP = 4;

export const ResultList = memo(function ResultList(props: ResultListProps) {
  useLanguage();
  const { items, layout, rankStart, busy, stale, favorites, installed, jobs, target, checkedIds, peekedId, openedId, native, actions } = props;
  const shown = useUnfold(items.length, UNFOLD_STEP);
  return (
    <div className="br-results-wrap" data-stale={stale ? '' : undefined} aria-busy={busy || undefined} inert={stale || undefined}>
      {layout === 'list' ? <ItemListHeader ranked={rankStart !== null} /> : null}
      <div role="list" className="br-results" data-layout={layout}>
        {items.slice(0, shown).map((item, index) => {
          const state = itemInstallState(jobs, installed, item.id, target);
          return (
            <ResultEntry
              key={item.id}
              item={item}
              layout={layout}
              rank={rankStart !== null ? rankStart + index : null}
              favorite={favorites.includes(item.id)}
              installed={state.installed}
              target={target}
              job={state.job}
              progress={state.progress}
              ticked={checkedIds.includes(item.id)}
              peeked={peekedId === item.id}
              opened={openedId === item.id}
              native={native}
              actions={actions}
            />
          );
        })}
      </div>
    </div>
  );
});
