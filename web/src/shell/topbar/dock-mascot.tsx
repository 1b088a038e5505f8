// The little figure standing on the dock: it walks to the active tab, the area chip or the
// crumb's current item, and looks towards a tab the pointer rests on.
import { useEffect, useRef, useState } from 'react';
import { AgentSprite } from '../../art';
import { isMotionReduced } from '../motion';

export const STEP_MS = 42;
const STEP_DISTANCE = 28;
const MIN_STEPS = 5;
const MAX_STEPS = 12;
const SETTLE_MARGIN_MS = 120;

/** The positions of a walk from `from` to `to`, one per step, on an ease-out curve snapped to device pixels. */
export function walkPositions(from: number, to: number, ratio: number): number[] {
  const distance = to - from;
  const steps = Math.min(MAX_STEPS, Math.max(MIN_STEPS, Math.round(Math.abs(distance) / STEP_DISTANCE)));
  const snap = (value: number) => Math.round(value * ratio) / ratio;
  return Array.from({ length: steps }, (_, index) => {
    const progress = (index + 1) / steps;
    return snap(from + distance * (1 - (1 - progress) ** 3));
  });
}

export interface DockMascotProps {
  /** The horizontal centre to stand at, from the dock wrapper's right edge; none hides the figure. */
  target: number | null;
  /** A centre the figure looks towards (a hovered tab); none looks the way it last walked. */
  lookAt: number | null;
}

interface Pose {
  x: number;
  facing: 'left' | 'right';
  step: number;
}

export function DockMascot({ target, lookAt }: DockMascotProps) {
  const [pose, setPose] = useState<Pose | null>(null);
  const shown = useRef<Pose | null>(null);
  const walking = useRef<{ timer: ReturnType<typeof setInterval>; settle: ReturnType<typeof setTimeout> } | null>(null);

  useEffect(() => {
    const stop = () => {
      if (!walking.current) return;
      clearInterval(walking.current.timer);
      clearTimeout(walking.current.settle);
      walking.current = null;
    };
    const place = (next: Pose) => {
      shown.current = next;
      setPose(next);
    };
    const current = shown.current;
    if (target === null || (current && Math.abs(current.x - target) < 1)) return undefined;
    stop();
    if (current === null || isMotionReduced() || document.visibilityState !== 'visible') {
      place({ x: target, facing: current?.facing ?? 'right', step: 0 });
      return undefined;
    }
    const positions = walkPositions(current.x, target, window.devicePixelRatio || 1);
    const facing = target < current.x ? 'left' : 'right';
    let index = 0;
    const timer = setInterval(() => {
      const x = positions[index];
      index += 1;
      if (x !== undefined) place({ x, facing, step: index });
      if (index >= positions.length) stop();
    }, STEP_MS);
    const settle = setTimeout(() => {
      stop();
      place({ x: target, facing, step: 0 });
    }, positions.length * STEP_MS + SETTLE_MARGIN_MS);
    walking.current = { timer, settle };
    place({ ...current, facing });
    return undefined;
  }, [target]);

  useEffect(
    () => () => {
      if (!walking.current) return;
      clearInterval(walking.current.timer);
      clearTimeout(walking.current.settle);
      walking.current = null;
    },
    [],
  );

  if (target === null || pose === null) return null;
  const facing = lookAt === null || Math.abs(lookAt - pose.x) < 1 ? pose.facing : lookAt < pose.x ? 'left' : 'right';
  return (
    <span className="dk-mascot" style={{ transform: `translateX(${pose.x}px)` }} data-facing={facing} data-foot={pose.step % 2 === 1 ? 'far' : 'near'} aria-hidden>
      <AgentSprite id="claude" />
    </span>
  );
}
