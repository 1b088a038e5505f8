// A checkout of the pricing section from its start to its end: the flow started, the window's
// "site-flow" event taken (one that comes before the start has answered is held under its id),
// and the balance read again until a paid checkout shows in it: once, then up to six more times
// three seconds apart while the balance's signature (its total and plan) stays the same.
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';
import type { Credits, FlowEvent } from '../../ipc/types';

export type CheckoutItem = { plan: string } | { pack: string };

export type CheckoutOutcome = 'completed' | 'blocked' | 'failed' | 'closed';

export type CheckoutPhase =
  | { kind: 'idle' }
  | { kind: 'starting'; item: CheckoutItem }
  | { kind: 'open'; item: CheckoutItem; id: string }
  | { kind: 'error'; item: CheckoutItem; error: SiteErrorRecord }
  | {
      kind: 'ended';
      item: CheckoutItem;
      outcome: CheckoutOutcome;
      host: string | null;
      checking: boolean;
      /** The balance's total after the last refresh, none without a balance. */
      total: number | null;
      changed: boolean;
    };

export interface CheckoutSteps {
  start: (item: CheckoutItem) => Promise<string>;
  onFlow: (listener: (event: FlowEvent) => void) => Promise<() => void>;
  close: () => Promise<unknown>;
  refresh: () => Promise<void>;
  balance: () => Credits | null;
  wait: (ms: number) => Promise<void>;
}

export const CHECKOUT_POLLS = 6;
export const CHECKOUT_POLL_MS = 3000;

export function outcomeOf(status: FlowEvent['status']): CheckoutOutcome {
  if (status === 'completed' || status === 'blocked' || status === 'failed') return status;
  return 'closed';
}

function signatureOf(balance: Credits | null): string {
  return balance ? `${balance.total}|${balance.plan ?? ''}` : '';
}

export function sameItem(a: CheckoutItem, b: CheckoutItem): boolean {
  return JSON.stringify(a) === JSON.stringify(b);
}

export class CheckoutTracker {
  private phase: CheckoutPhase = { kind: 'idle' };
  private readonly listeners = new Set<() => void>();
  private readonly held = new Map<string, FlowEvent>();
  private signature = '';
  private attempt = 0;
  private stopped = false;
  private unlisten: (() => void) | null = null;

  constructor(private readonly steps: CheckoutSteps) {}

  /** Listens to "site-flow" until stop(). */
  async listen(): Promise<void> {
    const unlisten = await this.steps.onFlow((event) => this.take(event));
    if (this.stopped) unlisten();
    else this.unlisten = unlisten;
  }

  /** Ends the listening and any polling. */
  stop(): void {
    this.stopped = true;
    this.unlisten?.();
    this.unlisten = null;
    this.listeners.clear();
  }

  snapshot(): CheckoutPhase {
    return this.phase;
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  busy(): boolean {
    return this.phase.kind === 'starting' || this.phase.kind === 'open';
  }

  async start(item: CheckoutItem): Promise<void> {
    if (this.busy()) return;
    const attempt = ++this.attempt;
    this.signature = signatureOf(this.steps.balance());
    this.set({ kind: 'starting', item });
    let id: string;
    try {
      id = await this.steps.start(item);
    } catch (failure) {
      if (attempt === this.attempt) this.set({ kind: 'error', item, error: toSiteError(failure) });
      return;
    }
    if (attempt !== this.attempt || this.stopped) return;
    this.set({ kind: 'open', item, id });
    const early = this.held.get(id);
    if (early) {
      this.held.delete(id);
      void this.end(early);
    }
  }

  /** Asks the window to close; its own event then ends the checkout. */
  closeWindow(): void {
    void this.steps.close().catch(() => undefined);
  }

  dismiss(): void {
    this.attempt++;
    this.set({ kind: 'idle' });
  }

  private take(event: FlowEvent): void {
    if (event.flow !== 'checkout') return;
    const phase = this.phase;
    if (phase.kind === 'open' && phase.id === event.id) {
      void this.end(event);
      return;
    }
    this.held.set(event.id, event);
  }

  private async end(event: FlowEvent): Promise<void> {
    const phase = this.phase;
    if (phase.kind !== 'open') return;
    const attempt = this.attempt;
    const outcome = outcomeOf(event.status);
    const ended = { kind: 'ended' as const, item: phase.item, outcome, host: event.host ?? null };
    this.set({ ...ended, checking: true, total: null, changed: false });
    const current = () => attempt === this.attempt && !this.stopped;
    await this.steps.refresh().catch(() => undefined);
    for (let polls = 0; ; polls++) {
      if (!current()) return;
      const same = signatureOf(this.steps.balance()) === this.signature;
      if (outcome !== 'completed' || polls >= CHECKOUT_POLLS || !same) break;
      await this.steps.wait(CHECKOUT_POLL_MS);
      if (!current()) return;
      await this.steps.refresh().catch(() => undefined);
    }
    const balance = this.steps.balance();
    this.set({ ...ended, checking: false, total: balance ? balance.total : null, changed: signatureOf(balance) !== this.signature });
  }

  private set(next: CheckoutPhase): void {
    this.phase = next;
    for (const listener of [...this.listeners]) listener();
  }
}
