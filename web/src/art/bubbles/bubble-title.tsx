// The headline's accent words as springy bubbles that fly into place and scatter away from the
// pointer, on a full-window canvas above the content; plain text under reduced motion.
import { type RefObject, useEffect, useRef } from 'react';
import { BubbleController } from './bubble-controller';
import '../hero/entry-scene.css';

export interface BubbleTitleProps {
  /** The element whose words become bubbles. */
  target: RefObject<HTMLElement | null>;
  /** Its text. */
  text: string;
}

export function BubbleTitle({ target, text }: BubbleTitleProps) {
  const canvas = useRef<HTMLCanvasElement>(null);
  useEffect(() => {
    if (!canvas.current) return undefined;
    const controller = new BubbleController(canvas.current, () => target.current, text);
    controller.mount();
    return () => controller.destroy();
  }, [target, text]);
  return <canvas ref={canvas} className="en-bubbles" aria-hidden="true" />;
}
