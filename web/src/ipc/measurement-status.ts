// The measurement status shared by every screen: the last status the program answered, its
// subscribers, one status request in flight for all callers, and a change counter so that a
// status asked for before a switch or a deletion never overwrites what that change answered.
import { useEffect, useSyncExternalStore } from 'react';
import { invoke, isDesktop } from './shell-adapter';

export interface MeasurementStatus {
  enabled: boolean;
  registered: boolean;
  deletionPending: boolean;
}

/** What the store asks the program; the desktop flag is read at each call. */
export interface MeasurementSources {
  desktop: () => boolean;
  status: () => Promise<MeasurementStatus>;
}

export interface MeasurementStatusStore {
  /** The stored status; null until the first answer. */
  current(): MeasurementStatus | null;
  subscribe(listener: () => void): () => void;
  /** The program's status, stored unless a change started after it was asked for. */
  load(): Promise<MeasurementStatus>;
  /**
   * Runs a command that answers the new status and stores that answer; when it fails, the status
   * is loaded again (that load's failure is ignored) and the command's failure passed on.
   */
  change(command: () => Promise<MeasurementStatus>): Promise<MeasurementStatus>;
}

const OUTSIDE_DESKTOP: MeasurementStatus = { enabled: false, registered: false, deletionPending: false };

export function createMeasurementStatusStore(sources: MeasurementSources): MeasurementStatusStore {
  let stored: MeasurementStatus | null = null;
  let changes = 0;
  let inFlight: { request: Promise<MeasurementStatus>; changes: number } | null = null;
  const listeners = new Set<() => void>();

  const keep = (status: MeasurementStatus) => {
    stored = status;
    for (const listener of [...listeners]) listener();
  };

  const load = (): Promise<MeasurementStatus> => {
    if (!sources.desktop()) return Promise.resolve({ ...OUTSIDE_DESKTOP });
    // A request sent before the latest change would not be stored, so it is not shared either.
    if (inFlight && inFlight.changes === changes) return inFlight.request;
    const asked = changes;
    const request = sources.status().then((status) => {
      if (changes === asked) keep(status);
      return status;
    });
    const entry = { request, changes: asked };
    inFlight = entry;
    const clear = () => {
      if (inFlight === entry) inFlight = null;
    };
    request.then(clear, clear);
    return request;
  };

  const change = async (command: () => Promise<MeasurementStatus>): Promise<MeasurementStatus> => {
    changes += 1;
    let status: MeasurementStatus;
    try {
      status = await command();
    } catch (error) {
      await load().catch(() => undefined);
      throw error;
    }
    keep(status);
    return status;
  };

  return {
    current: () => stored,
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
    load,
    change,
  };
}

/** The page's one store over the program's commands. */
export const measurementStatus: MeasurementStatusStore = createMeasurementStatusStore({
  desktop: () => isDesktop,
  status: () => invoke('get_measurement_status'),
});

export function setMeasurementEnabled(enabled: boolean, store: MeasurementStatusStore = measurementStatus): Promise<MeasurementStatus> {
  return store.change(() => invoke('set_measurement_enabled', { enabled }));
}

export function forgetMeasurement(store: MeasurementStatusStore = measurementStatus): Promise<MeasurementStatus> {
  return store.change(() => invoke('measurement_forget'));
}

/** A vote on an item; it goes straight to the program and leaves the status alone. */
export function sendMeasurementFeedback(itemId: string, useful: boolean, agentId: string | null): Promise<unknown> {
  return invoke('measurement_feedback', { itemId, useful, agentId });
}

/**
 * The stored status for a view; the first view that shows inside the desktop app while nothing
 * is stored asks for it (a failure leaves the view hidden).
 */
export function useMeasurementStatus(store: MeasurementStatusStore = measurementStatus): MeasurementStatus | null {
  const status = useSyncExternalStore(store.subscribe, store.current, store.current);
  useEffect(() => {
    if (isDesktop && store.current() === null) store.load().catch(() => undefined);
  }, [store]);
  return status;
}
