// Copies a command to the clipboard; when the clipboard refuses, selects the command's text so
// the user can copy it with the keyboard.
export type CopyOutcome = 'copied' | 'selected';

function selectContents(element: HTMLElement | null): void {
  const selection = window.getSelection();
  if (!element || !selection) return;
  const range = document.createRange();
  range.selectNodeContents(element);
  selection.removeAllRanges();
  selection.addRange(range);
}

export async function copyOrSelect(text: string, element: HTMLElement | null, write: (text: string) => Promise<void> = (value) => navigator.clipboard.writeText(value)): Promise<CopyOutcome> {
  try {
    await write(text);
    return 'copied';
  } catch {
    selectContents(element);
    return 'selected';
  }
}
