// The open state of a popover or a menu: the caller's when it passes `open`, else the widget's
// own (closed at first). Every change is reported through `onOpenChange`.
import { useCallback, useState } from 'react';

export function useControllableState(
  given: boolean | undefined,
  onChange: ((open: boolean) => void) | undefined,
): [boolean, (open: boolean) => void] {
  const [own, setOwn] = useState(false);
  const controlled = given !== undefined;
  const set = useCallback(
    (next: boolean) => {
      if (!controlled) setOwn(next);
      onChange?.(next);
    },
    [controlled, onChange],
  );
  return [controlled ? given : own, set];
}
