// The day's stories as a screen shows them: loaded while the screen is shown, built from what has
// arrived, rotated by the local day and kept steady by the stability rule.
import { useEffect, useMemo, useRef, useState } from 'react';
import { desktopApi } from '../../../ipc';
import type { Item } from '../../../ipc/types';
import { buildToday, keepStable, localDayNumber, type TodayContent } from './story-build';
import { createTodayLoader, type LoadState, type TodayLoader } from './today-loader';

let pageLoader: TodayLoader | null = null;

/** The loader of this page's life. */
function sharedLoader(): TodayLoader {
  pageLoader ??= createTodayLoader({ item: (id) => desktopApi.item(id), query: (query) => desktopApi.query(query) });
  return pageLoader;
}

export interface TodayStoriesInputs {
  /** The content is shown: only then is it loaded. */
  active: boolean;
  /** The current result page; none in Collections. */
  page: readonly Item[];
  /** The overview's featured items; null while the overview is not read. */
  featured: readonly Item[] | null;
  loader?: TodayLoader;
  now?: () => Date;
}

export interface TodayStories extends TodayContent {
  ready: boolean;
}

const NO_ITEMS: readonly Item[] = [];
const NO_CURATED: ReadonlyMap<string, Item> = new Map();
const EMPTY: TodayContent = { stories: [], trending: [] };

export function useTodayStories({ active, page, featured, loader, now = () => new Date() }: TodayStoriesInputs): TodayStories {
  const source = loader ?? sharedLoader();
  const [state, setState] = useState<LoadState>(() => ({ ...source.current(), settled: false }));
  useEffect(() => {
    if (!active) return undefined;
    return source.start(setState);
  }, [active, source]);

  const ready = state.settled || (featured !== null && state.curated !== null && state.leaders !== null);
  const day = localDayNumber(now());
  const built = useMemo(
    () =>
      buildToday({
        page,
        leaders: state.leaders ?? NO_ITEMS,
        featured: featured ?? NO_ITEMS,
        curated: state.curated ?? NO_CURATED,
        day,
      }),
    [day, featured, page, state.curated, state.leaders],
  );
  const shown = useRef<TodayContent>(EMPTY);
  if (ready) shown.current = keepStable(shown.current, built);
  return { ...shown.current, ready };
}
