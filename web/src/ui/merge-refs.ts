// One ref callback that hands an element to several refs: the widget's own and the caller's.
import type { ReactElement, Ref, RefCallback } from 'react';

type AnyRef<T> = Ref<T> | undefined;

function assign<T>(ref: AnyRef<T>, value: T | null): void | (() => void) {
  if (typeof ref === 'function') return ref(value) ?? undefined;
  if (ref) (ref as { current: T | null }).current = value;
  return undefined;
}

export function mergeRefs<T>(...refs: AnyRef<T>[]): RefCallback<T> {
  return (value) => {
    const cleanups = refs.map((ref) => assign(ref, value));
    return () => {
      refs.forEach((ref, index) => {
        const cleanup = cleanups[index];
        if (typeof cleanup === 'function') cleanup();
        else assign(ref, null);
      });
    };
  };
}

/** The ref a caller put on an element (a plain property of the element since React 19). */
export function refOf<T>(element: ReactElement): AnyRef<T> {
  return (element.props as { ref?: Ref<T> }).ref;
}
