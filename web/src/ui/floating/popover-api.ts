// The browser's popover API, used where it exists: a layer without it stays an ordinary fixed
// element at its stacking level. Failures of the calls (a layer already shown, or one that left
// the document) are ignored.

export function hasPopoverApi(element: HTMLElement): boolean {
  return typeof element.showPopover === 'function';
}

export function isPopoverShown(element: HTMLElement): boolean {
  try {
    return element.matches(':popover-open');
  } catch {
    return false;
  }
}

export function showAsPopover(element: HTMLElement): void {
  if (!hasPopoverApi(element) || isPopoverShown(element)) return;
  try {
    element.showPopover();
  } catch {
    // Not a popover, or not in the document: it shows as an ordinary element.
  }
}

export function hideAsPopover(element: HTMLElement): void {
  if (!hasPopoverApi(element) || !element.isConnected || !isPopoverShown(element)) return;
  try {
    element.hidePopover();
  } catch {
    // Already hidden by the browser.
  }
}
