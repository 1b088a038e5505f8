// A countdown in whole seconds for the rate limit: `left` falls to 0, then `onEnd` runs once.
import { useEffect, useRef, useState } from 'react';

const TICK_MS = 250;

export interface Countdown {
  left: number;
  start(seconds: number): void;
}

export function useCountdown(onEnd: () => void): Countdown {
  const [end, setEnd] = useState<number | null>(null);
  const [left, setLeft] = useState(0);
  const ended = useRef(onEnd);
  ended.current = onEnd;

  useEffect(() => {
    if (end === null) return undefined;
    const tick = () => {
      const remaining = Math.max(0, Math.ceil((end - Date.now()) / 1000));
      setLeft(remaining);
      if (remaining === 0) {
        setEnd(null);
        ended.current();
      }
    };
    tick();
    const timer = window.setInterval(tick, TICK_MS);
    return () => window.clearInterval(timer);
  }, [end]);

  return {
    left,
    start(seconds) {
      setLeft(seconds);
      setEnd(Date.now() + seconds * 1000);
    },
  };
}
