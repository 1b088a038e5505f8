// The one save routine of the General settings: one save at a time, its status shown on the row
// of its key, "saved" cleared 2400 ms later.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { SaveStatus } from './kit';

export const SAVED_SHOWN_MS = 2400;

/** The key whose failure shows the command's own text; every other key shows the row's default. */
const OWN_TEXT_KEY = 'folder';

function failureText(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

export interface SaveRoutine {
  status: SaveStatus | null;
  /** Runs the action under the key; ignored while another save runs. */
  save: (key: string, action: () => Promise<unknown> | unknown) => Promise<void>;
  /** The status to show on the row of `key`. */
  statusOf: (key: string) => SaveStatus | null;
}

export function useSaveRoutine(): SaveRoutine {
  const [status, setStatus] = useState<SaveStatus | null>(null);
  const saving = useRef(false);
  const clearTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(
    () => () => {
      if (clearTimer.current) clearTimeout(clearTimer.current);
    },
    [],
  );

  const save = useCallback(async (key: string, action: () => Promise<unknown> | unknown) => {
    if (saving.current) return;
    saving.current = true;
    if (clearTimer.current) clearTimeout(clearTimer.current);
    clearTimer.current = null;
    setStatus({ key, phase: 'saving' });
    try {
      await action();
      setStatus({ key, phase: 'saved' });
      clearTimer.current = setTimeout(() => setStatus((shown) => (shown?.key === key && shown.phase === 'saved' ? null : shown)), SAVED_SHOWN_MS);
    } catch (failure) {
      setStatus(key === OWN_TEXT_KEY ? { key, phase: 'error', message: failureText(failure) } : { key, phase: 'error' });
    } finally {
      saving.current = false;
    }
  }, []);

  const statusOf = useCallback((key: string) => (status?.key === key ? status : null), [status]);
  return { status, save, statusOf };
}
