// State changes inside a document view transition, so that the stylesheet can animate them by
// type; without support, with reduced motion or an unfocused or hidden page the change runs at
// once. The change runs exactly once whatever the transition does.
import { flushSync } from 'react-dom';

export type TransitionType = 'page' | 'tab-forward' | 'tab-back' | 'detail-open' | 'detail-close';
export type TransitionUpdate = () => void | (() => void);

interface TransitionHandle {
  finished: Promise<unknown>;
  ready?: Promise<unknown>;
  updateCallbackDone?: Promise<unknown>;
  skipTransition(): void;
}

type StartTransition = (options: { update: () => void; types: string[] }) => TransitionHandle;

export const UPDATE_DEADLINE_MS = 250;
export const TRANSITION_DEADLINE_MS = 1500;

export function runViewTransition(update: TransitionUpdate, types: TransitionType[], reducedMotion: boolean): void {
  let ran = false;
  const runOnce = () => {
    if (ran) return;
    ran = true;
    const settled: { settle?: () => void } = {};
    flushSync(() => {
      settled.settle = update() ?? undefined;
    });
    settled.settle?.();
  };
  const start = (document as unknown as { startViewTransition?: StartTransition }).startViewTransition;
  if (typeof start !== 'function' || reducedMotion || document.visibilityState !== 'visible' || !document.hasFocus()) {
    runOnce();
    return;
  }
  let transition: TransitionHandle;
  try {
    transition = start.call(document, { update: runOnce, types });
  } catch {
    runOnce();
    return;
  }
  // A skipped transition rejects these; the change itself is guarded below.
  transition.ready?.catch(() => undefined);
  transition.updateCallbackDone?.catch(() => undefined);
  const lateUpdate = setTimeout(() => {
    if (ran) return;
    transition.skipTransition();
    runOnce();
  }, UPDATE_DEADLINE_MS);
  const overall = setTimeout(() => transition.skipTransition(), TRANSITION_DEADLINE_MS);
  const done = () => {
    clearTimeout(lateUpdate);
    clearTimeout(overall);
    runOnce();
  };
  transition.finished.then(done, done);
}
