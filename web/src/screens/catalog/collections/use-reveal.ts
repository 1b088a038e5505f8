// The fade-in of the storefront's later sections: a section that starts below the first screen
// is marked hidden and shown as it scrolls into view, the window's bottom edge taken 8% higher;
// with reduced motion, or where visibility cannot be observed, nothing is hidden, and leaving the
// page shows every section.
import { type RefObject, useLayoutEffect } from 'react';
import { isMotionReduced } from '../../../shell/motion';

export const REVEAL_SELECTOR = '[data-reveal]';
/** The window's bottom edge, for the reveal, 8% higher than it is. */
export const REVEAL_MARGIN = '0px 0px -8% 0px';

export function useReveal(root: RefObject<HTMLElement | null>): void {
  useLayoutEffect(() => {
    const page = root.current;
    if (!page || isMotionReduced() || typeof IntersectionObserver !== 'function') return undefined;
    const below = [...page.querySelectorAll<HTMLElement>(REVEAL_SELECTOR)].filter(
      (section) => section.getBoundingClientRect().top > window.innerHeight,
    );
    for (const section of below) section.dataset.hidden = '';
    const observer = new IntersectionObserver(
      (entries) => {
        for (const entry of entries) {
          if (!entry.isIntersecting) continue;
          const section = entry.target as HTMLElement;
          delete section.dataset.hidden;
          observer.unobserve(section);
        }
      },
      { rootMargin: REVEAL_MARGIN },
    );
    for (const section of below) observer.observe(section);
    return () => {
      observer.disconnect();
      for (const section of below) delete section.dataset.hidden;
    };
  }, [root]);
}
