// The splash over the window when the interface starts, once per browsing session: the animated
// canvas, or a still wordmark under reduced motion. It waits for the frame's `ready`, but never
// longer than its cap, and marks the root element with `data-boot` while it shows.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { Wordmark } from '../../art';
import { isMotionReduced } from '../motion';
import type { ScreenSlotProps } from '../frame/slot-contract';
import { SplashRun } from './splash-run';
import { STILL_FADE_MS, stillExitAt, type SplashEyes, type SplashPhase, type SplashStage } from './splash-timeline';
import './splash.css';

export const SPLASH_SHOWN_KEY = 'zuv-splash-shown';

function initialPhase(): SplashPhase {
  try {
    return sessionStorage.getItem(SPLASH_SHOWN_KEY) === null ? 'in' : 'gone';
  } catch {
    return 'in';
  }
}

function noteShown(): void {
  try {
    sessionStorage.setItem(SPLASH_SHOWN_KEY, '1');
  } catch {
    // A session storage that cannot be written only means a reload shows the splash again.
  }
}

export interface SplashProps {
  ready: boolean;
}

export function Splash({ ready }: SplashProps) {
  const [phase, setPhase] = useState(initialPhase);
  const [still] = useState(() => phase !== 'gone' && isMotionReduced());
  const [stage, setStage] = useState<SplashStage>(still ? 'crisp' : 'rain');
  const [eyes, setEyes] = useState<SplashEyes>(still ? 'open' : 'shut');
  const canvas = useRef<HTMLCanvasElement>(null);
  const mark = useRef<HTMLDivElement>(null);
  const readyRef = useRef(ready);
  readyRef.current = ready;
  const mountedAt = useRef(0);

  useEffect(() => {
    if (phase !== 'gone') noteShown();
  }, [phase]);

  useLayoutEffect(() => {
    // Removed again by the clean-up when the phase moves on to "gone" or the splash goes away.
    if (phase === 'gone') return;
    const root = document.documentElement;
    root.dataset.boot = phase;
    return () => {
      delete root.dataset.boot;
    };
  }, [phase]);

  // The frame beneath is not painted while the splash covers it (frame.css), until the user acts
  // under it: then it paints at once, so that whatever the input opens can take the focus.
  const covering = phase === 'in';
  useEffect(() => {
    if (!covering) return;
    const root = document.documentElement;
    const acted = () => {
      root.dataset.bootInput = '';
    };
    const kinds = ['pointerdown', 'keydown', 'click'] as const;
    for (const kind of kinds) window.addEventListener(kind, acted, true);
    return () => {
      for (const kind of kinds) window.removeEventListener(kind, acted, true);
      delete root.dataset.bootInput;
    };
  }, [covering]);

  // The animated splash: one run for the splash's life.
  useEffect(() => {
    if (still || !canvas.current || !mark.current) return;
    const run = new SplashRun({
      canvas: canvas.current,
      mark: mark.current,
      ready: () => readyRef.current,
      onPhase: setPhase,
      onStage: setStage,
      onEyes: setEyes,
    });
    run.start();
    return () => run.stop();
    // The run reads `ready` through its ref and reports its own phases; it starts once.
  }, [still]);

  // The still splash: leaves after a set time since mounting, re-evaluated as `ready` changes.
  useEffect(() => {
    if (still) mountedAt.current = performance.now();
  }, [still]);
  useEffect(() => {
    if (!still || phase === 'gone') return;
    if (phase === 'out') {
      const timer = setTimeout(() => setPhase('gone'), STILL_FADE_MS);
      return () => clearTimeout(timer);
    }
    const left = stillExitAt(ready) - (performance.now() - mountedAt.current);
    const timer = setTimeout(() => setPhase('out'), Math.max(0, left));
    return () => clearTimeout(timer);
  }, [still, phase, ready]);

  if (phase === 'gone') return null;
  return (
    <div className="sp-splash" data-phase={phase} data-still={still ? '' : undefined} aria-hidden="true">
      {still ? null : <canvas ref={canvas} className="sp-canvas" />}
      <div ref={mark} className="sp-mark" data-stage={stage} data-eyes={eyes}>
        <Wordmark />
      </div>
    </div>
  );
}

/** The splash in the frame's slot, with `ready` handed by the frame. */
export function SplashSlot(handed: ScreenSlotProps) {
  return <Splash ready={handed.ready === true} />;
}
