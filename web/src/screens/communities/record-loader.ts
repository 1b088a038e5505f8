// One record loaded by key: it loads when shown and when the key changes, keeps the data of the
// same key while it reloads and clears it for another key. Only the latest request's answer
// is used.
import { useCallback, useEffect, useRef, useState } from 'react';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';

export interface RecordState<T> {
  data: T | null;
  /** The key the data belongs to. */
  dataKey: string | null;
  status: 'loading' | 'ready' | 'error';
  error: SiteErrorRecord | null;
}

export interface RecordLoader<T> extends RecordState<T> {
  reload(): void;
  setData(data: T | null): void;
}

const STARTING: RecordState<never> = { data: null, dataKey: null, status: 'loading', error: null };

/** Loads the record of `key`; a null key loads nothing. */
export function useRecordLoader<T>(key: string | null, fetchRecord: () => Promise<T>): RecordLoader<T> {
  const [state, setState] = useState<RecordState<T>>(STARTING);
  const latest = useRef(0);
  const fetchRef = useRef(fetchRecord);
  fetchRef.current = fetchRecord;

  const load = useCallback((wanted: string) => {
    const number = ++latest.current;
    setState((current) => (current.dataKey === wanted ? { ...current, status: 'loading', error: null } : { data: null, dataKey: wanted, status: 'loading', error: null }));
    fetchRef.current().then(
      (data) => {
        if (number === latest.current) setState({ data, dataKey: wanted, status: 'ready', error: null });
      },
      (failure: unknown) => {
        if (number === latest.current) setState((current) => ({ ...current, status: 'error', error: toSiteError(failure) }));
      },
    );
  }, []);

  useEffect(() => {
    if (key === null) return undefined;
    load(key);
    return () => {
      latest.current += 1;
    };
  }, [key, load]);

  const reload = useCallback(() => {
    if (key !== null) load(key);
  }, [key, load]);

  const setData = useCallback(
    (data: T | null) => {
      latest.current += 1;
      setState({ data, dataKey: key, status: 'ready', error: null });
    },
    [key],
  );

  const shown = state.dataKey === key ? state : { ...state, data: null };
  return { ...shown, reload, setData };
}
