// Types into a text box as the user would: React sees the new value through an input event.
import { act } from 'react';

export function typeText(box: HTMLTextAreaElement, value: string): void {
  const setter = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value')?.set;
  act(() => {
    setter?.call(box, value);
    box.dispatchEvent(new Event('input', { bubbles: true }));
  });
}
