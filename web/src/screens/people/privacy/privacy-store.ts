// The settings of the signed-in account as the privacy panel holds them: read once per account,
// changed one key per request. Changes are sent one after another in the order they were made,
// so that each answer is the site's state after every earlier change. A change shows its value
// until it is answered, then the settings the site answered; on failure the value returns to the
// one the site last answered and the error stays with the key until its next change.
import { useEffect, useState, useSyncExternalStore } from 'react';
import type { Settings } from '../../../ipc/people-types';
import { siteCall, toSiteError } from '../../../ipc/site-call';
import type { SiteErrorRecord } from '../../../ipc/site-errors';
import { isReadOnly, settingPatch, type SettingKey, type SettingsPatch } from './privacy-settings';

export interface PrivacyState {
  status: 'idle' | 'loading' | 'ready' | 'error';
  settings: Settings | null;
  loadError: SiteErrorRecord | null;
  /** The changes not yet answered, oldest (the one being sent) first. */
  pending: readonly { key: SettingKey; value: number }[];
  errors: Partial<Record<SettingKey, SiteErrorRecord>>;
}

export interface PrivacyCalls {
  read: () => Promise<Settings>;
  update: (patch: SettingsPatch) => Promise<Settings>;
}

export interface PrivacyStore {
  snapshot(): PrivacyState;
  subscribe(listener: () => void): () => void;
  /** Reads the settings of this account; again only when the account changes or on `retry`. */
  load(accountKey: string | null): void;
  retry(): void;
  /** Sends `key` with `value` after the changes before it; nothing while read-only or unchanged. */
  change(key: SettingKey, value: number): Promise<void>;
}

const IDLE: PrivacyState = { status: 'idle', settings: null, loadError: null, pending: [], errors: {} };

/** The value to show for `key`: its latest change not yet answered, else the site's. */
export function shownValue(state: PrivacyState, key: SettingKey): number {
  const latest = state.pending.findLast((change) => change.key === key);
  return latest ? latest.value : (state.settings?.[key] ?? 0);
}

export function isSaving(state: PrivacyState, key: SettingKey): boolean {
  return state.pending.some((change) => change.key === key);
}

export function createPrivacyStore(calls: PrivacyCalls): PrivacyStore {
  let state = IDLE;
  let account: string | null = null;
  let round = 0;
  const listeners = new Set<() => void>();
  const set = (next: PrivacyState) => {
    state = next;
    for (const listener of [...listeners]) listener();
  };

  let draining: Promise<void> = Promise.resolve();

  // Sends the pending changes one by one until none is left or the account changed.
  const drain = async (mine: number) => {
    for (let change = state.pending[0]; change !== undefined && mine === round && state.settings !== null; change = state.pending[0]) {
      const patch = settingPatch(state.settings, change.key, change.value);
      try {
        const answered = patch === null ? state.settings : await calls.update(patch);
        if (mine === round) set({ ...state, settings: answered, pending: state.pending.slice(1) });
      } catch (failure) {
        if (mine === round) set({ ...state, pending: state.pending.slice(1), errors: { ...state.errors, [change.key]: toSiteError(failure) } });
      }
    }
  };

  const read = () => {
    round += 1;
    const mine = round;
    set({ ...IDLE, status: 'loading' });
    calls.read().then(
      (settings) => {
        if (mine === round) set({ ...IDLE, status: 'ready', settings });
      },
      (failure: unknown) => {
        if (mine === round) set({ ...IDLE, status: 'error', loadError: toSiteError(failure) });
      },
    );
  };

  return {
    snapshot: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
    load(accountKey) {
      if (accountKey === account && state.status !== 'idle') return;
      account = accountKey;
      if (accountKey === null) {
        round += 1;
        set(IDLE);
        return;
      }
      read();
    },
    retry() {
      if (account !== null) read();
    },
    change(key, value) {
      const { settings } = state;
      if (state.status !== 'ready' || settings === null || isReadOnly(settings) || shownValue(state, key) === value) return Promise.resolve();
      const errors = { ...state.errors };
      delete errors[key];
      const idle = state.pending.length === 0;
      set({ ...state, pending: [...state.pending, { key, value }], errors });
      if (idle) draining = drain(round);
      return draining;
    },
  };
}

const SITE_CALLS: PrivacyCalls = {
  read: () => siteCall('site_people_settings'),
  update: (patch) => siteCall('site_people_settings_update', { patch }),
};

/** A store of the panel's own, reading the site's settings each time the panel is shown. */
export function usePrivacySettings(accountKey: string | null, calls: PrivacyCalls = SITE_CALLS): { state: PrivacyState; store: PrivacyStore } {
  const [store] = useState(() => createPrivacyStore(calls));
  useEffect(() => store.load(accountKey), [store, accountKey]);
  const state = useSyncExternalStore(store.subscribe, store.snapshot, store.snapshot);
  return { state, store };
}
