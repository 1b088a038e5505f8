// The workspace as the frame holds it: the overview through the reader and the load controller,
// the preferences in force and the theme they bind, and every action on the workspace that
// more than one screen needs (favourites, the install cart and queue, install records, agent
// scans), each changing the held overview so that a read under way cannot overwrite it.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { createPreferenceChain } from '../../catalog/preference-chain';
import { desktopApi, isDesktop } from '../../ipc';
import type { SessionSnapshot } from '../../ipc/session-store';
import type { InstalledRecord, Overview, Preferences } from '../../ipc/types';
import { useFavorites, type Favorites } from '../workspace/favorites/use-favorites';
import { isThemePreference, readThemePreference, toggledPreference, useThemeBinding, type ResolvedTheme, type ThemePreference } from '../../theme';
import { showToast } from '../toast-channel';
import { installedListStore } from '../workspace/installed-list-store';
import { removeRecord, scanAgents, setRecordEnabled, withInstalled, type RecordActionDeps } from '../workspace/record-actions';
import { useInstallQueue, type InstallQueue } from '../workspace/use-install-queue';
import { takeEarlyOverview } from './early-calls';
import { createLoadController, createOverviewReader, type LoadState } from './workspace-load';

export interface Workspace {
  overview: Overview | null;
  loading: boolean;
  loadError: string;
  reloadCounter: number;
  /** Bumped after each successful install (the companion's cheer). */
  installCounter: number;
  preferences: Preferences;
  theme: ResolvedTheme;
  load(): Promise<void>;
  refresh(): Promise<Overview>;
  /** Saves a change of the preferences through the one chain of saves; rejects with its failure. */
  savePreferences(patch: Partial<Preferences>): Promise<Preferences>;
  /** The same save for screens without an error display of their own: a failure becomes a toast. */
  savePreferencesQuietly(patch: Partial<Preferences>): void;
  toggleTheme(): void;
  favorites: Favorites;
  queue: InstallQueue;
  /** Reads the overview again for the queue panel, clears the jobs' refresh warnings. */
  refreshQueue(): Promise<void>;
  busyRecordId: string;
  setEnabled(recordId: string, enabled: boolean): Promise<void>;
  remove(recordId: string): Promise<void>;
  scanning: boolean;
  scanAgents(): Promise<void>;
  /** Asks the library for its results again. */
  retryLibrary(): void;
}

function failureText(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

const NO_AGENTS: never[] = [];
const NO_RECORDS: InstalledRecord[] = [];

export function useWorkspace(session: SessionSnapshot | null = null): Workspace {
  const [overview, setOverview] = useState<Overview | null>(null);
  const [loadState, setLoadState] = useState<LoadState>({ loading: true, error: '' });
  const [reloadCounter, setReloadCounter] = useState(0);
  const [installCounter, setInstallCounter] = useState(0);
  const [busyRecordId, setBusyRecordId] = useState('');
  const [scanning, setScanning] = useState(false);
  const bumpReload = useCallback(() => setReloadCounter((count) => count + 1), []);

  const reader = useMemo(() => createOverviewReader(() => takeEarlyOverview() ?? desktopApi.overview(), setOverview), []);
  const controller = useMemo(() => createLoadController(() => reader.read(), setLoadState, bumpReload), [bumpReload, reader]);

  // A theme chosen before the first overview has come is shown at once and saved once it has.
  const [earlyTheme, setEarlyTheme] = useState<ThemePreference | null>(null);
  const loaded: Preferences = overview?.preferences ?? { theme: readThemePreference(), layout: 'grid', target: '' };
  const preferences: Preferences = earlyTheme === null ? loaded : { ...loaded, theme: earlyTheme };
  const theme = useThemeBinding(isThemePreference(preferences.theme) ? preferences.theme : 'system');
  const inForce = useRef(preferences);
  inForce.current = preferences;

  /** A local change of the held overview: reads under way no longer land. */
  const changeOverview = useCallback(
    (change: (shown: Overview) => Overview) => {
      reader.invalidate();
      setOverview((shown) => (shown ? change(shown) : shown));
    },
    [reader],
  );

  const chain = useMemo(
    () =>
      createPreferenceChain({
        current: () => inForce.current,
        store: (record) => desktopApi.preferences(record),
        adopt: (saved) => {
          inForce.current = saved;
          changeOverview((shown) => ({ ...shown, preferences: saved }));
        },
      }),
    [changeOverview],
  );

  const savePreferencesQuietly = useCallback(
    (patch: Partial<Preferences>) => void chain.save(patch).catch((failure: unknown) => showToast(failureText(failure), true)),
    [chain],
  );

  const toggleTheme = useCallback(() => {
    if (!overview) {
      setEarlyTheme(toggledPreference(theme));
      return;
    }
    savePreferencesQuietly({ theme: toggledPreference(theme) });
  }, [overview, savePreferencesQuietly, theme]);

  const hasOverview = overview !== null;
  useEffect(() => {
    if (!hasOverview || earlyTheme === null) return;
    void chain
      .save({ theme: earlyTheme })
      .catch((failure: unknown) => showToast(failureText(failure), true))
      .finally(() => setEarlyTheme(null));
  }, [chain, earlyTheme, hasOverview]);

  const installed = overview?.installed ?? NO_RECORDS;
  useEffect(() => installedListStore.publish(installed), [installed]);

  const favorites = useFavorites({
    favorites: overview?.favorites ?? null,
    setFavorites: (list) => changeOverview((shown) => ({ ...shown, favorites: list })),
    session,
  });

  const queue = useInstallQueue({
    agents: overview?.agents ?? NO_AGENTS,
    installed,
    preferredTarget: preferences.target,
    installedRecord: (record) => changeOverview((shown) => ({ ...shown, installed: withInstalled(shown.installed, record) })),
    refresh: () => reader.read(),
    finished: () => {
      bumpReload();
      setInstallCounter((count) => count + 1);
    },
  });

  const { changeJobs } = queue;
  const refreshQueue = useCallback(async () => {
    await reader.read();
    changeJobs((jobs) =>
      jobs.map((job) => {
        if (job.refreshWarning === undefined) return job;
        const cleared = { ...job };
        delete cleared.refreshWarning;
        return cleared;
      }),
    );
    bumpReload();
  }, [bumpReload, changeJobs, reader]);

  const recordDeps: RecordActionDeps = useMemo(
    () => ({
      setEnabled: (id, enabled) => desktopApi.setEnabled(id, enabled),
      remove: (id) => desktopApi.remove(id),
      invalidate: () => reader.invalidate(),
      changeInstalled: (change) => changeOverview((shown) => ({ ...shown, installed: change(shown.installed) })),
      refresh: () => reader.read(),
      setBusy: setBusyRecordId,
      toast: showToast,
    }),
    [changeOverview, reader],
  );

  return {
    overview,
    loading: loadState.loading,
    loadError: loadState.error,
    reloadCounter,
    installCounter,
    preferences,
    theme,
    load: controller.run,
    refresh: reader.read,
    savePreferences: chain.save,
    savePreferencesQuietly,
    toggleTheme,
    favorites,
    queue,
    refreshQueue,
    busyRecordId,
    setEnabled: (recordId, enabled) => setRecordEnabled(recordDeps, recordId, enabled),
    remove: (recordId) => removeRecord(recordDeps, recordId),
    scanning,
    scanAgents: () => scanAgents({ refresh: () => reader.read(), native: isDesktop, setScanning, toast: showToast }),
    retryLibrary: bumpReload,
  };
}
