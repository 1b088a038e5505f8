// Actions whose identity never changes while they always call the latest given functions, so
// that memoised rows and cards are not drawn again when the frame hands new closures.
import { useState } from 'react';

type Actions = Record<string, (...args: never[]) => unknown>;

export function useStableActions<A extends Actions>(actions: A): A {
  const [held] = useState(() => {
    const latest = { actions };
    const wrapped: Record<string, unknown> = {};
    for (const name of Object.keys(actions)) {
      wrapped[name] = (...args: never[]) => latest.actions[name]?.(...args);
    }
    return { latest, stable: wrapped as A };
  });
  held.latest.actions = actions;
  return held.stable;
}
