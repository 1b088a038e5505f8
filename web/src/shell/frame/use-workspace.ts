// The workspace data the frame loads before anything else: the overview through the reader and
// the load controller, the preferences in force and the theme they bind.
import { useCallback, useMemo, useRef, useState } from 'react';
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
  toggleTheme(): void;
}

function failureText(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

export function useWorkspace(): Workspace {
  const [overview, setOverview] = useState<Overview | null>(null);
  const [loadState, setLoadState] = useState<LoadState>({ loading: true, error: '' });
  const [reloadCounter, setReloadCounter] = useState(0);
  const saving = useRef<Promise<unknown>>(Promise.resolve());

  const reader = useMemo(() => createOverviewReader(() => desktopApi.overview(), setOverview), []);
  const controller = useMemo(
    () => createLoadController(() => reader.read(), setLoadState, () => setReloadCounter((count) => count + 1)),
    [reader],
  );

  const preferences: Preferences = overview?.preferences ?? { theme: readThemePreference(), layout: 'grid', target: '' };
  const theme = useThemeBinding(isThemePreference(preferences.theme) ? preferences.theme : 'system');
  const inForce = useRef(preferences);
  inForce.current = preferences;

  const toggleTheme = useCallback(() => {
    if (!overview) return;
    const patch = { theme: toggledPreference(theme) };
    // Saves queue behind one another; each merges into the preferences in force on its turn.
    const save = saving.current.then(async () => {
      reader.invalidate();
      const saved = await desktopApi.preferences({ ...inForce.current, ...patch });
      inForce.current = saved;
      setOverview((shown) => (shown ? { ...shown, preferences: saved } : shown));
    });
    saving.current = save.catch((failure: unknown) => showToast(failureText(failure), true));
  }, [overview, reader, theme]);

  return {
    overview,
    loading: loadState.loading,
    loadError: loadState.error,
    reloadCounter,
    preferences,
    theme,
    load: controller.run,
    refresh: reader.read,
    toggleTheme,
  };
}
