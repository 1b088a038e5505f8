// Whether motion is reduced: by the interface's motion setting on the root element, or by the
// system's preference.
export const REDUCED_MOTION_QUERY = '(prefers-reduced-motion: reduce)';

export function reducedMotionQuery(): MediaQueryList | null {
  return typeof window.matchMedia === 'function' ? window.matchMedia(REDUCED_MOTION_QUERY) : null;
}

export function motionIsReduced(): boolean {
  return document.documentElement.getAttribute('data-motion') === 'reduced' || reducedMotionQuery()?.matches === true;
}
