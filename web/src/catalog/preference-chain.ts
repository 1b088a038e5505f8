// The one chain of preference saves: each save waits for the one before it (whatever its end),
// merges its change into the preferences current at that moment, stores the whole record and
// makes the answer current. A failure rejects only its own save.
import type { Preferences } from '../ipc/types';

export interface PreferenceChain {
  save(patch: Partial<Preferences>): Promise<Preferences>;
}

export interface PreferenceChainOptions {
  /** The preferences current now (the held overview's, or the defaults before one). */
  current: () => Preferences;
  /** Stores the whole record and answers it as stored. */
  store: (preferences: Preferences) => Promise<Preferences>;
  /** Takes the stored record as current (and into the held overview). */
  adopt: (preferences: Preferences) => void;
}

export function createPreferenceChain({ current, store, adopt }: PreferenceChainOptions): PreferenceChain {
  let last: Promise<unknown> = Promise.resolve();
  return {
    save(patch) {
      const turn = last.then(async () => {
        const saved = await store({ ...current(), ...patch });
        adopt(saved);
        return saved;
      });
      last = turn.catch(() => undefined);
      return turn;
    },
  };
}
