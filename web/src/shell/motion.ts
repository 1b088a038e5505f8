// Whether the interface runs with reduced motion: the frame mirrors its motion preference onto
// the root element's data-motion, and the system may ask for it as well.
export const REDUCED_MOTION_QUERY = '(prefers-reduced-motion: reduce)';

export function isMotionReduced(): boolean {
  if (document.documentElement.dataset.motion === 'reduced') return true;
  return window.matchMedia?.(REDUCED_MOTION_QUERY).matches ?? false;
}
