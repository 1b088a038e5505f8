// The entry screen's living scene: a canvas below the screen's content, hidden from assistive
// technology and never taking the pointer. The owner reaches `typed`, `puzzled` and `cheer`
// through the ref.
import { type Ref, type RefObject, useEffect, useImperativeHandle, useRef } from 'react';
import { HeroController } from './hero-controller';
import './entry-scene.css';

export interface EntryHeroHandle {
  /** The user typed in the card. */
  typed(): void;
  /** The card refused a submission. */
  puzzled(): void;
  /** Settles when the crew has finished celebrating (at once under reduced motion). */
  cheer(): Promise<void>;
}

export interface EntryHeroProps {
  /** The sign-in card; the host stands on it and the crew looks at it. */
  card: RefObject<HTMLElement | null>;
  ref?: Ref<EntryHeroHandle>;
}

export function EntryHero({ card, ref }: EntryHeroProps) {
  const world = useRef<HTMLDivElement>(null);
  const canvas = useRef<HTMLCanvasElement>(null);
  const controller = useRef<HeroController | null>(null);

  useEffect(() => {
    if (!world.current || !canvas.current) return undefined;
    const running = new HeroController({ root: world.current, canvas: canvas.current, card: () => card.current });
    controller.current = running;
    running.start();
    return () => {
      running.destroy();
      if (controller.current === running) controller.current = null;
    };
  }, [card]);

  useImperativeHandle(
    ref,
    () => ({
      typed: () => controller.current?.typed(),
      puzzled: () => controller.current?.puzzled(),
      cheer: () => controller.current?.cheer() ?? Promise.resolve(),
    }),
    [],
  );

  return (
    <div ref={world} className="en-world" aria-hidden="true">
      <canvas ref={canvas} className="en-world-canvas" />
    </div>
  );
}
