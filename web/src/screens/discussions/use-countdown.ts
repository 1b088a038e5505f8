// A countdown to a moment: the whole seconds left, rounded up and never below 0, recomputed
// every second until it reaches 0.
import { useCallback, useEffect, useRef, useState } from 'react';

export function useCountdown(): { seconds: number; start: (seconds: number) => void } {
  const [seconds, setSeconds] = useState(0);
  const end = useRef(0);
  const timer = useRef<ReturnType<typeof setInterval> | null>(null);

  const stop = useCallback(() => {
    if (timer.current !== null) clearInterval(timer.current);
    timer.current = null;
  }, []);

  const start = useCallback(
    (wait: number) => {
      stop();
      end.current = Date.now() + Math.max(0, wait) * 1000;
      const tick = () => {
        const left = Math.max(0, Math.ceil((end.current - Date.now()) / 1000));
        setSeconds(left);
        if (left === 0) stop();
      };
      tick();
      if (end.current > Date.now()) timer.current = setInterval(tick, 1000);
    },
    [stop],
  );

  useEffect(() => stop, [stop]);
  return { seconds, start };
}
