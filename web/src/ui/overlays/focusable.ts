// What can take the keyboard focus inside a layer.

export const FOCUSABLE_SELECTOR = [
  'button:not([disabled])',
  '[href]',
  'input:not([disabled])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  '[tabindex]:not([tabindex="-1"])',
].join(', ');

export function focusWithoutScroll(element: HTMLElement | null | undefined): void {
  element?.focus({ preventScroll: true });
}

/**
 * On the next animation frame, the trigger takes the focus back unless the focus already went
 * elsewhere: only when it is on nothing, on the page body (as after the layer's removal) or still
 * inside the layer. A trigger that left the document is not focused.
 */
export function returnFocusNextFrame(trigger: HTMLElement | null, layer: HTMLElement | null): void {
  requestAnimationFrame(() => {
    if (!trigger?.isConnected) return;
    const active = document.activeElement;
    if (!active || active === document.body || layer?.contains(active)) focusWithoutScroll(trigger);
  });
}

/**
 * Keeps Tab inside a layer: Tab on the last of `targets` moves to the first, Shift+Tab on the
 * first to the last; any other key or place is left to the browser.
 */
export function wrapTabFocus(event: Pick<KeyboardEvent, 'key' | 'shiftKey' | 'preventDefault'>, targets: readonly HTMLElement[]): void {
  if (event.key !== 'Tab') return;
  const first = targets[0];
  const last = targets[targets.length - 1];
  if (!first || !last) return;
  if (!event.shiftKey && document.activeElement === last) {
    event.preventDefault();
    first.focus();
  } else if (event.shiftKey && document.activeElement === first) {
    event.preventDefault();
    last.focus();
  }
}
