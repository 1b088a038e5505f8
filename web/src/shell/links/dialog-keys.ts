// Key presses inside a link dialog go no further than the dialog, so the frame's shortcuts do
// not fire behind it. Escape still reaches the dialog's own close handling.
import type { KeyboardEvent } from 'react';

export function keepKeysInside(event: KeyboardEvent<HTMLElement>): void {
  event.stopPropagation();
}
