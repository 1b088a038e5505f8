// Renders a hook inside a component in jsdom and keeps its latest value.
import { act, type ReactElement } from 'react';
import { createRoot, type Root } from 'react-dom/client';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

export interface HookHandle<P, T> {
  readonly value: T;
  rerender(props: P): void;
  unmount(): void;
}

export function renderHook<P, T>(hook: (props: P) => T, props: P): HookHandle<P, T> {
  let latest: { value: T } | null = null;
  const container = document.createElement('div');
  document.body.append(container);
  const root: Root = createRoot(container);
  function Probe({ input }: { input: P }): ReactElement | null {
    latest = { value: hook(input) };
    return null;
  }
  act(() => root.render(<Probe input={props} />));
  return {
    get value() {
      if (!latest) throw new Error('the hook did not render');
      return latest.value;
    },
    rerender(next) {
      act(() => root.render(<Probe input={next} />));
    },
    unmount() {
      act(() => root.unmount());
      container.remove();
    },
  };
}
