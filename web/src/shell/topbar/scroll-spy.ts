// The scroll spy of views whose sections are anchors on one long page: it reports the section the
// user has scrolled to, and scrolls to a chosen section without the report jumping back.

export interface SectionTop {
  id: string;
  /** The top of the section's element, in the same coordinates as the line and the edges. */
  top: number;
}

export interface SpyReading {
  /** The sections in map order; a section whose element is missing is left out. */
  sections: readonly SectionTop[];
  /** The content line: the scroller's top plus the content top plus 24 px. */
  line: number;
  /** Whether the scroller is at its bottom (within 2 px). */
  atBottom: boolean;
  /** The bottom edge of the scroller. */
  bottomEdge: number;
}

/** The section to report, and the clicked section to keep (forgotten once the bottom is left). */
export function spySection(reading: SpyReading, clicked: string | null, first: string): { section: string; clicked: string | null } {
  const { sections, line } = reading;
  let byLine: string | null = null;
  for (const section of sections) {
    if (section.top <= line) byLine = section.id;
  }
  if (!reading.atBottom) return { section: byLine ?? first, clicked: null };
  const visible = sections.filter((section) => section.top < reading.bottomEdge);
  const lineIndex = byLine === null ? -1 : sections.findIndex((section) => section.id === byLine);
  const clickedIndex = clicked === null ? -1 : sections.findIndex((section) => section.id === clicked);
  if (clickedIndex >= 0 && visible.some((section) => section.id === clicked) && clickedIndex >= lineIndex) {
    return { section: clicked as string, clicked };
  }
  return { section: visible.at(-1)?.id ?? byLine ?? first, clicked };
}

export const SPY_FALLBACK_MS = 120;
export const QUIET_MS = 700;
export const QUIET_REDUCED_MS = 50;
/** How long at most a smooth jump's own scrolling is waited for, on a slow machine, before it is read. */
export const JUMP_LONGEST_MS = 3000;
const DEFAULT_CONTENT_TOP = 148;
const LINE_BELOW_CONTENT_TOP = 24;
const BOTTOM_SLACK = 2;

/** The root's `--sys-content-top` in pixels, 148 when it cannot be read. */
function contentTop(): number {
  const value = Number.parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--sys-content-top'));
  return Number.isFinite(value) ? value : DEFAULT_CONTENT_TOP;
}

export interface ScrollSpyOptions {
  scroller: HTMLElement;
  /** Section id → element id, in page order. */
  anchors: ReadonlyArray<readonly [string, string]>;
  onSection: (section: string) => void;
  reducedMotion: boolean;
}

export interface ScrollSpy {
  scrollTo(section: string): void;
  dispose(): void;
}

export function createScrollSpy({ scroller, anchors, onSection, reducedMotion }: ScrollSpyOptions): ScrollSpy {
  const first = anchors[0]?.[0] ?? '';
  let clicked: string | null = null;
  let quietUntil = 0;
  // A smooth jump still on its way to its place, until this time at the latest.
  let jumpUntil = 0;
  let frame = 0;
  let timer: ReturnType<typeof setTimeout> | null = null;

  const measure = () => {
    cancelAnimationFrame(frame);
    if (timer !== null) clearTimeout(timer);
    frame = 0;
    timer = null;
    // While a jump settles its own scrolling is not read; what moved meanwhile is read once it ends.
    const now = performance.now();
    if (now < quietUntil || jumpUnderway(now)) {
      timer = setTimeout(measure, Math.max(quietUntil - now, SPY_FALLBACK_MS));
      return;
    }
    const box = scroller.getBoundingClientRect();
    const sections: SectionTop[] = [];
    for (const [id, elementId] of anchors) {
      const element = document.getElementById(elementId);
      if (element) sections.push({ id, top: element.getBoundingClientRect().top });
    }
    // Until the view's anchors are on the page there is nothing to report.
    if (sections.length === 0) return;
    const atBottom = scroller.scrollHeight - scroller.clientHeight - scroller.scrollTop <= BOTTOM_SLACK;
    const found = spySection({ sections, line: box.top + contentTop() + LINE_BELOW_CONTENT_TOP, atBottom, bottomEdge: box.bottom }, clicked, first);
    clicked = found.clicked;
    onSection(found.section);
  };

  const schedule = () => {
    if (frame !== 0 || timer !== null) return;
    frame = requestAnimationFrame(measure);
    timer = setTimeout(measure, SPY_FALLBACK_MS);
  };

  // A jump holds its section at the line while the sections above it are still growing (a panel
  // that loads after the jump), until the user scrolls or acts: the engine keeps no scroll anchor.
  // Only the section itself moving down the page moves the view: growth below it changes nothing.
  let held: string | null = null;
  let heldTop = 0;
  const release = () => {
    held = null;
    jumpUntil = 0;
  };
  const topOf = (element: HTMLElement) => element.getBoundingClientRect().top - scroller.getBoundingClientRect().top + scroller.scrollTop - contentTop();
  const heldElement = () => {
    const elementId = held ? anchors.find(([id]) => id === held)?.[1] : undefined;
    return elementId ? document.getElementById(elementId) : null;
  };
  const heldScroll = () => Math.min(heldTop, scroller.scrollHeight - scroller.clientHeight);
  // A smooth jump takes longer than its quiet time when frames come late: until it reaches its
  // place (or the engine says the scroll ended) its own scrolling is neither read nor foreign.
  const jumpUnderway = (now: number) => {
    if (now >= jumpUntil || held === null) return false;
    if (Math.abs(heldScroll() - scroller.scrollTop) > 1) return true;
    jumpUntil = 0;
    return false;
  };
  const scrollEnded = () => {
    jumpUntil = 0;
    schedule();
  };
  const keepHeld = () => {
    const element = heldElement();
    if (!element) return;
    const top = topOf(element);
    if (Math.abs(top - heldTop) <= 1) return;
    heldTop = top;
    const target = heldScroll();
    if (Math.abs(target - scroller.scrollTop) > 1) scroller.scrollTo({ top: target, behavior: 'instant' });
  };
  // Once the jump has settled, a scroll that leaves the held place is someone else's: the hold ends.
  const releaseOnForeignScroll = () => {
    const now = performance.now();
    if (held === null || now < quietUntil || jumpUnderway(now)) return;
    if (Math.abs(heldScroll() - scroller.scrollTop) > 1) release();
  };
  const USER_ACTIONS = ['wheel', 'touchstart', 'pointerdown', 'keydown'] as const;
  for (const action of USER_ACTIONS) scroller.addEventListener(action, release, { passive: true });
  const growth = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(keepHeld);
  const watchChildren = () => {
    if (!growth) return;
    growth.disconnect();
    for (const child of Array.from(scroller.children)) growth.observe(child);
  };

  scroller.addEventListener('scroll', releaseOnForeignScroll, { passive: true });
  scroller.addEventListener('scroll', schedule, { passive: true });
  scroller.addEventListener('scrollend', scrollEnded);
  const observer = new MutationObserver(() => {
    watchChildren();
    schedule();
  });
  observer.observe(scroller, { childList: true, subtree: true });
  watchChildren();
  schedule();

  return {
    scrollTo(section) {
      const elementId = anchors.find(([id]) => id === section)?.[1];
      const element = elementId ? document.getElementById(elementId) : null;
      if (!element) return;
      const top = topOf(element);
      held = section;
      heldTop = top;
      const now = performance.now();
      quietUntil = now + (reducedMotion ? QUIET_REDUCED_MS : QUIET_MS);
      jumpUntil = reducedMotion ? 0 : now + JUMP_LONGEST_MS;
      // Only a section the jump cannot bring up to the line is remembered for the bottom; one that
      // reaches the line is found by it, and remembering it would hold it at the bottom too when
      // the user scrolls down before the spy has read the jump's end.
      clicked = top >= scroller.scrollHeight - scroller.clientHeight - BOTTOM_SLACK ? section : null;
      onSection(section);
      scroller.scrollTo({ top, behavior: reducedMotion ? 'instant' : 'smooth' });
    },
    dispose() {
      for (const action of USER_ACTIONS) scroller.removeEventListener(action, release);
      growth?.disconnect();
      scroller.removeEventListener('scroll', releaseOnForeignScroll);
      scroller.removeEventListener('scroll', schedule);
      scroller.removeEventListener('scrollend', scrollEnded);
      observer.disconnect();
      cancelAnimationFrame(frame);
      if (timer !== null) clearTimeout(timer);
    },
  };
}
