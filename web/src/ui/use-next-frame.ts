// One step of a component scheduled for the next animation frame: scheduling again replaces it,
// and it is cancelled when the component goes away.
import { useEffect, useState } from 'react';

export interface NextFrame {
  run(step: () => void): void;
  cancel(): void;
}

function createNextFrame(): NextFrame {
  let id: number | undefined;
  const cancel = () => {
    if (id !== undefined) cancelAnimationFrame(id);
    id = undefined;
  };
  return {
    run(step) {
      cancel();
      id = requestAnimationFrame(() => {
        id = undefined;
        step();
      });
    },
    cancel,
  };
}

export function useNextFrame(): NextFrame {
  const [frame] = useState(createNextFrame);
  useEffect(() => () => frame.cancel(), [frame]);
  return frame;
}
