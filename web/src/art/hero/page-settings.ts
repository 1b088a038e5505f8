// The page's theme and motion settings as the drawings see them: whether motion is reduced (by
// the interface's motion setting on the root element, or by the system's preference), and one
// watcher of both.
export const REDUCED_MOTION_QUERY = '(prefers-reduced-motion: reduce)';

export function reducedMotionQuery(): MediaQueryList | null {
  return typeof window.matchMedia === 'function' ? window.matchMedia(REDUCED_MOTION_QUERY) : null;
}

export function motionIsReduced(): boolean {
  return document.documentElement.getAttribute('data-motion') === 'reduced' || reducedMotionQuery()?.matches === true;
}

/**
 * Calls `onChange` whenever the root element's `data-theme` or `data-motion` changes (`theme`
 * says whether the theme did) and when the system's reduced-motion preference changes; answers
 * the function that stops watching.
 */
export function watchPageSettings(onChange: (change: { theme: boolean }) => void): () => void {
  const root = document.documentElement;
  let theme = root.getAttribute('data-theme');
  const observer = new MutationObserver(() => {
    const next = root.getAttribute('data-theme');
    const themeChanged = next !== theme;
    theme = next;
    onChange({ theme: themeChanged });
  });
  observer.observe(root, { attributes: true, attributeFilter: ['data-theme', 'data-motion'] });
  const query = reducedMotionQuery();
  const systemChange = () => onChange({ theme: false });
  query?.addEventListener('change', systemChange);
  return () => {
    observer.disconnect();
    query?.removeEventListener('change', systemChange);
  };
}
