// The workspace data the frame loads before anything else: the overview through the reader and
// the load controller, the preferences in force and the theme they bind.
import { useCallback, useMemo, useRef, useState } from 'react';
import { createPreferenceChain } from '../../catalog/preference-chain';
import { desktopApi } from '../../ipc';
import type { Overview, Preferences } from '../../ipc/types';
import { isThemePreference, readThemePreference, toggledPreference, useThemeBinding, type ResolvedTheme } from '../../theme';
import { showToast } from '../toast-channel';
import { createLoadController, createOverviewReader, type LoadState } from './workspace-load';

export interface Workspace {
  overview: Overview | null;
  loading: boolean;
  loadError: string;
  reloadCounter: number;
  preferences: Preferences;
  theme: ResolvedTheme;
  load(): Promise<void>;
  refresh(): Promise<Overview>;
  /** Saves a change of the preferences through the one chain of saves; rejects with its failure. */
  savePreferences(patch: Partial<Preferences>): Promise<Preferences>;
  toggleTheme(): void;
}

function failureText(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

export function useWorkspace(): Workspace {
  const [overview, setOverview] = useState<Overview | null>(null);
  const [loadState, setLoadState] = useState<LoadState>({ loading: true, error: '' });
  const [reloadCounter, setReloadCounter] = useState(0);

  const reader = useMemo(() => createOverviewReader(() => desktopApi.overview(), setOverview), []);
  const controller = useMemo(
    () => createLoadController(() => reader.read(), setLoadState, () => setReloadCounter((count) => count + 1)),
    [reader],
  );

  const preferences: Preferences = overview?.preferences ?? { theme: readThemePreference(), layout: 'grid', target: '' };
  const theme = useThemeBinding(isThemePreference(preferences.theme) ? preferences.theme : 'system');
  const inForce = useRef(preferences);
  inForce.current = preferences;

  const chain = useMemo(
    () =>
      createPreferenceChain({
        current: () => inForce.current,
        store: (record) => {
          reader.invalidate();
          return desktopApi.preferences(record);
        },
        adopt: (saved) => {
          inForce.current = saved;
          setOverview((shown) => (shown ? { ...shown, preferences: saved } : shown));
        },
      }),
    [reader],
  );

  const toggleTheme = useCallback(() => {
    if (!overview) return;
    chain.save({ theme: toggledPreference(theme) }).catch((failure: unknown) => showToast(failureText(failure), true));
  }, [chain, overview, theme]);

  return {
    overview,
    loading: loadState.loading,
    loadError: loadState.error,
    reloadCounter,
    preferences,
    theme,
    load: controller.run,
    refresh: reader.read,
    savePreferences: chain.save,
    toggleTheme,
  };
}
