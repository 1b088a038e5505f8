// One pending delayed step of a component: starting it again replaces it, and it is cancelled
// when the component goes away.
import { useEffect, useState } from 'react';

export interface PendingTimer {
  start(step: () => void, delay: number): void;
  cancel(): void;
}

function createPendingTimer(): PendingTimer {
  let id: number | undefined;
  const cancel = () => {
    window.clearTimeout(id);
    id = undefined;
  };
  return {
    start(step, delay) {
      cancel();
      id = window.setTimeout(() => {
        id = undefined;
        step();
      }, delay);
    },
    cancel,
  };
}

export function usePendingTimer(): PendingTimer {
  const [timer] = useState(createPendingTimer);
  useEffect(() => () => timer.cancel(), [timer]);
  return timer;
}
