// The device pixel ratio as a hook: a media query on the current resolution in dppx tells when
// it changes, and is armed again for the new ratio after each change.
import { useSyncExternalStore } from 'react';

function currentRatio(): number {
  return typeof window === 'undefined' ? 1 : window.devicePixelRatio || 1;
}

function subscribeRatio(onChange: () => void): () => void {
  if (typeof window.matchMedia !== 'function') return () => undefined;
  let query: MediaQueryList | null = null;
  const handle = () => {
    arm();
    onChange();
  };
  const arm = () => {
    query?.removeEventListener('change', handle);
    query = window.matchMedia(`(resolution: ${currentRatio()}dppx)`);
    query.addEventListener('change', handle);
  };
  arm();
  return () => query?.removeEventListener('change', handle);
}

export function useDevicePixelRatio(): number {
  return useSyncExternalStore(subscribeRatio, currentRatio, () => 1);
}
