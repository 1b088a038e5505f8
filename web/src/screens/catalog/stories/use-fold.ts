// The fold of the Today landing: a style variable with the distance from the landing's top to the
// bottom of the scroll area's first screen, so the landing can fill the first screen. Measured at
// once, 120 ms and 600 ms later, on resizes of the scroller, of the landing's parent and of the
// block before it, on window resizes and when the scroller's animations end (WebKitGTK has no
// `scrollend`, so that is the end of its animations and transitions).
import { type RefObject, useLayoutEffect } from 'react';

export const FOLD_VARIABLE = '--ts-fold';
const LATER_MS = [120, 600] as const;

/** The scrolling ancestor of `element`, else the document's scroller. */
function scrollerOf(element: HTMLElement): HTMLElement {
  for (let node = element.parentElement; node; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if (overflowY === 'auto' || overflowY === 'scroll') return node;
  }
  return document.scrollingElement instanceof HTMLElement ? document.scrollingElement : document.documentElement;
}

/**
 * The rounded distance from the element's top to the scroller's visible bottom as it is with the
 * scroller at its top, never below 0. Measured while scrolled down (a transition that ends there,
 * a resize), the distance at that moment would grow by the scrolled length and push what follows
 * the landing out of sight.
 */
export function foldDistance(element: HTMLElement, scroller: HTMLElement): number {
  const bottom = scroller === document.scrollingElement ? window.innerHeight : scroller.getBoundingClientRect().bottom;
  return Math.max(0, Math.round(bottom - (element.getBoundingClientRect().top + scroller.scrollTop)));
}

export function useFold(landing: RefObject<HTMLElement | null>): void {
  useLayoutEffect(() => {
    const element = landing.current;
    if (!element) return undefined;
    const scroller = scrollerOf(element);
    const measure = () => element.style.setProperty(FOLD_VARIABLE, `${foldDistance(element, scroller)}px`);
    measure();
    const timers = LATER_MS.map((delay) => setTimeout(measure, delay));
    const observer = typeof ResizeObserver === 'function' ? new ResizeObserver(measure) : null;
    for (const watched of [scroller, element.parentElement, element.previousElementSibling]) {
      if (watched instanceof HTMLElement) observer?.observe(watched);
    }
    window.addEventListener('resize', measure);
    scroller.addEventListener('animationend', measure);
    scroller.addEventListener('transitionend', measure);
    return () => {
      timers.forEach(clearTimeout);
      observer?.disconnect();
      window.removeEventListener('resize', measure);
      scroller.removeEventListener('animationend', measure);
      scroller.removeEventListener('transitionend', measure);
    };
  }, [landing]);
}
