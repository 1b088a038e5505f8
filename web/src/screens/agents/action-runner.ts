// The reports section's one-action runner: one action at a time (a second one is refused while
// one runs), the section's one message (a flash line or an error banner), and after each
// finished action a reload and word to the host.
import { useCallback, useRef, useState } from 'react';
import { actionFailureText } from './action-failure-text';

export type SectionMessage = { kind: 'flash'; text: string } | { kind: 'error'; detail: string } | null;

export interface ActionRunner {
  /** The key of the running action, null when none runs. */
  busy: string | null;
  message: SectionMessage;
  /**
   * Runs `action` unless another one runs. Its text becomes the flash line once `refresh` is
   * done; its failure, or the reload's, through `failure`, the banner's detail.
   */
  run(key: string, action: () => Promise<string>, failure?: (error: unknown) => string): Promise<void>;
  /** Shows a failure that came from outside an action in the banner. */
  showError(detail: string): void;
}

export interface ActionRunnerOptions {
  /** Reloads what the section shows: the agent health and the section's own data. */
  refresh: () => Promise<unknown>;
  /** Tells the host that something changed; it reloads the overview. */
  onChange?: () => void;
}

export function useActionRunner({ refresh, onChange }: ActionRunnerOptions): ActionRunner {
  const [busy, setBusy] = useState<string | null>(null);
  const [message, setMessage] = useState<SectionMessage>(null);
  const running = useRef(false);
  const run = useCallback<ActionRunner['run']>(
    async (key, action, failure = actionFailureText) => {
      if (running.current) return;
      running.current = true;
      setBusy(key);
      setMessage(null);
      try {
        let flash: string;
        try {
          flash = await action();
        } catch (error) {
          setMessage({ kind: 'error', detail: failure(error) });
          return;
        }
        try {
          await refresh();
          setMessage({ kind: 'flash', text: flash });
        } catch (error) {
          setMessage({ kind: 'error', detail: failure(error) });
        }
        // The action itself went through, so the host has something to reload either way.
        onChange?.();
      } finally {
        running.current = false;
        setBusy(null);
      }
    },
    [refresh, onChange],
  );
  const showError = useCallback((detail: string) => setMessage({ kind: 'error', detail }), []);
  return { busy, message, run, showError };
}
