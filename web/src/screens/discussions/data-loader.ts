// The loader of a list or a thread: it calls its load function whenever the key or the retry
// count changes, ignores an answer to an older call, and keeps the last answer it received so a
// list can stay on screen, marked stale, while the next one is out.
import { useCallback, useEffect, useRef, useState } from 'react';

export type LoadStatus = 'loading' | 'ready' | 'failed';

export interface Loaded<T> {
  status: LoadStatus;
  /** The answer of the current call; null until it came. */
  value: T | null;
  /** The last answer received, of this call or an earlier one. */
  previous: T | null;
  retry: () => void;
}

interface LoaderState<T> {
  status: LoadStatus;
  value: T | null;
  previous: T | null;
}

export function useDataLoader<T>(key: string, load: () => Promise<T>): Loaded<T> {
  const [retries, setRetries] = useState(0);
  const [state, setState] = useState<LoaderState<T>>({ status: 'loading', value: null, previous: null });
  const latest = useRef(0);
  const loadRef = useRef(load);
  loadRef.current = load;

  useEffect(() => {
    latest.current += 1;
    const call = latest.current;
    setState((current) => ({ status: 'loading', value: null, previous: current.previous }));
    loadRef.current().then(
      (value) => {
        if (call === latest.current) setState({ status: 'ready', value, previous: value });
      },
      () => {
        if (call === latest.current) setState((current) => ({ status: 'failed', value: null, previous: current.previous }));
      },
    );
  }, [key, retries]);

  useEffect(
    () => () => {
      // Answers that arrive after the owner went are dropped.
      latest.current += 1;
    },
    [],
  );

  const retry = useCallback(() => setRetries((count) => count + 1), []);
  return { ...state, retry };
}
