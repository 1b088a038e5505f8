// The overview reader and the load controller: late answers never overwrite newer state.
import type { Overview } from '../../ipc/types';

export const STALE_OVERVIEW_TEXT = 'Çalışma alanı bu sırada değişti. Yenilemeyi tekrar dene.';

export interface OverviewReader {
  read(): Promise<Overview>;
  /** A local change of the overview: reads under way may no longer land. */
  invalidate(): void;
}

export function createOverviewReader(fetch: () => Promise<Overview>, adopt: (overview: Overview) => void): OverviewReader {
  let sequence = 0;
  return {
    async read() {
      sequence += 1;
      const mine = sequence;
      const overview = await fetch();
      if (mine !== sequence) throw new Error(STALE_OVERVIEW_TEXT);
      adopt(overview);
      return overview;
    },
    invalidate() {
      sequence += 1;
    },
  };
}

export interface LoadState {
  loading: boolean;
  error: string;
}

export interface LoadController {
  run(): Promise<void>;
}

/** Only the latest run acts when it ends; `loaded` follows each successful latest run. */
export function createLoadController(
  load: () => Promise<unknown>,
  report: (state: LoadState) => void,
  loaded: () => void,
): LoadController {
  let sequence = 0;
  return {
    async run() {
      sequence += 1;
      const mine = sequence;
      report({ loading: true, error: '' });
      try {
        await load();
        if (mine !== sequence) return;
        report({ loading: false, error: '' });
        loaded();
      } catch (failure) {
        if (mine !== sequence) return;
        report({ loading: false, error: failure instanceof Error ? failure.message : String(failure) });
      }
    },
  };
}
