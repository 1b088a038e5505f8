// One agent-health store per client, kept for the life of the page: every view that shows the
// health shares its one request in flight and its last answer. A failure keeps the last answer.
import { useEffect, useSyncExternalStore } from 'react';
import type { AgentHealth } from '../../ipc';
import { type HealthClient, defaultHealthClient, failureText } from './health-client';

export interface AgentHealthSnapshot {
  /** The last successful answer; null before the first. */
  health: AgentHealth[] | null;
  /** The text of the last failure; empty after a success. */
  error: string;
  loading: boolean;
}

export class AgentHealthStore {
  private snapshot: AgentHealthSnapshot = { health: null, error: '', loading: false };
  private inFlight: Promise<AgentHealthSnapshot> | null = null;
  private readonly listeners = new Set<() => void>();

  constructor(private readonly client: HealthClient) {}

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  readonly getSnapshot = (): AgentHealthSnapshot => this.snapshot;

  /** The request in flight, or a new one; resolves with the snapshot it left. */
  load(): Promise<AgentHealthSnapshot> {
    if (this.inFlight) return this.inFlight;
    let request: Promise<AgentHealth[]>;
    try {
      request = this.client.agentHealth();
    } catch (error) {
      request = Promise.reject(error);
    }
    // Kept before the views hear of it, so that a view asking at once shares this request.
    this.inFlight = request
      .then(
        (health) => ({ health, error: '' }),
        (error: unknown) => ({ health: this.snapshot.health, error: failureText(error) }),
      )
      .then((settled) => {
        this.inFlight = null;
        this.update({ ...settled, loading: false });
        return this.snapshot;
      });
    this.update({ loading: true });
    return this.inFlight;
  }

  refresh(): Promise<AgentHealthSnapshot> {
    return this.load();
  }

  private update(change: Partial<AgentHealthSnapshot>): void {
    this.snapshot = { ...this.snapshot, ...change };
    for (const listener of [...this.listeners]) listener();
  }
}

const stores = new WeakMap<HealthClient, AgentHealthStore>();

export function agentHealthStore(client: HealthClient = defaultHealthClient): AgentHealthStore {
  let store = stores.get(client);
  if (!store) {
    store = new AgentHealthStore(client);
    stores.set(client, store);
  }
  return store;
}

/** The client's health snapshot; a load starts when the view is shown and when the client changes. */
export function useAgentHealth(client: HealthClient = defaultHealthClient): AgentHealthSnapshot & { store: AgentHealthStore } {
  const store = agentHealthStore(client);
  const snapshot = useSyncExternalStore(store.subscribe, store.getSnapshot);
  useEffect(() => {
    void store.load();
  }, [store]);
  return { ...snapshot, store };
}
