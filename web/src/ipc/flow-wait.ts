// Waiting for the outcome of a GitHub sign-in in the site-flow window: the wait subscribes to
// "site-flow" before it opens the flow, keeps what arrives before the flow's id is known, tells
// the caller of every refused page and ends on the flow's first other event or when the
// caller's cancel mark is set.
import { onSiteFlow, siteFlowOpen } from './site';
import type { FlowEvent } from './types';

export const CANCEL_CHECK_MS = 250;

/** Set by the caller to end the wait as cancelled. */
export interface CancelMark {
  cancelled: boolean;
}

export interface FlowWaitSources {
  subscribe(listener: (event: FlowEvent) => void): Promise<() => void>;
  open(): Promise<string>;
}

const programSources: FlowWaitSources = {
  subscribe: onSiteFlow,
  open: () => siteFlowOpen({ kind: 'signIn', provider: 'github' }),
};

/** Answers the ending event; rejects with the failure when the flow could not be opened. */
export async function waitForFlowOutcome(
  cancel: CancelMark,
  onBlocked: (host: string) => void,
  sources: FlowWaitSources = programSources,
): Promise<FlowEvent> {
  let id: string | null = null;
  const early: FlowEvent[] = [];
  let finish: (event: FlowEvent) => void = () => undefined;
  const outcome = new Promise<FlowEvent>((resolve) => (finish = resolve));

  const handle = (event: FlowEvent) => {
    if (event.id !== id) return;
    if (event.status === 'blocked') onBlocked(event.host ?? '');
    else finish(event);
  };
  const unsubscribe = await sources.subscribe((event) => {
    if (id === null) early.push(event);
    else handle(event);
  });
  const timer = setInterval(() => {
    if (cancel.cancelled) finish({ id: id ?? '', flow: 'signIn', status: 'cancelled' });
  }, CANCEL_CHECK_MS);
  try {
    id = await sources.open();
    for (const event of early.splice(0)) handle(event);
    return await outcome;
  } finally {
    clearInterval(timer);
    unsubscribe();
  }
}
