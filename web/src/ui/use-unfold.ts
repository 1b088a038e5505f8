// A long list that comes up under the splash mounts a few entries at a time: each step is a
// transition of its own, rendered in slices and committed, laid out and drawn before the next,
// so the splash's frames keep going out while the screen builds beneath it. Nobody sees the
// steps there; once the splash has gone a list mounts whole, as usual.
import { startTransition, useEffect, useState } from 'react';

/** True while the splash covers the window (the root carries `data-boot`). */
export function underSplash(): boolean {
  return typeof document !== 'undefined' && document.documentElement.hasAttribute('data-boot');
}

/** How many of `total` entries to mount now: all, or under the splash `step` more each turn. */
export function useUnfold(total: number, step: number): number {
  const [shown, setShown] = useState(() => (underSplash() ? step : Number.POSITIVE_INFINITY));
  useEffect(() => {
    if (shown >= total) return;
    startTransition(() => setShown((count) => count + step));
  }, [shown, step, total]);
  return shown;
}
