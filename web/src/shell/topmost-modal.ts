// The modal dialog open on top of the page, if any. A modal dialog makes everything outside
// itself inert, so a layer that must take the pointer above it has to live inside it.

export function topmostModalDialog(): HTMLDialogElement | null {
  try {
    const modals = [...document.querySelectorAll('dialog')].filter((dialog) => dialog.matches(':modal'));
    return modals[modals.length - 1] ?? null;
  } catch {
    // No `:modal` in this browser: no dialog is treated as modal.
    return null;
  }
}
