// The page's scroller and the two style values the screen measures against: the content top
// (where a section starts after a jump) and the chrome height (the bar over the page).
const DEFAULT_CONTENT_TOP = 148;
const DEFAULT_CHROME_HEIGHT = 124;

function styleValue(name: string, fallback: number): number {
  const value = Number.parseFloat(getComputedStyle(document.documentElement).getPropertyValue(name));
  return Number.isFinite(value) ? value : fallback;
}

export function contentTop(): number {
  return styleValue('--sys-content-top', DEFAULT_CONTENT_TOP);
}

export function chromeHeight(): number {
  return styleValue('--sys-chrome-height', DEFAULT_CHROME_HEIGHT);
}

/** The nearest ancestor that scrolls vertically; the document's scroller when there is none. */
export function pageScroller(element: Element): Element | null {
  for (let node = element.parentElement; node; node = node.parentElement) {
    const overflow = getComputedStyle(node).overflowY;
    if (overflow === 'auto' || overflow === 'scroll') return node;
  }
  return document.scrollingElement;
}

/** Scrolls so that `section` starts at the content top, when its top lies above it. */
export function jumpToSectionTop(section: Element): void {
  const top = contentTop();
  const distance = section.getBoundingClientRect().top - top;
  if (distance >= 0) return;
  // A jump, also where the scroller glides for other scrolls.
  pageScroller(section)?.scrollBy({ top: distance, behavior: 'instant' });
}
