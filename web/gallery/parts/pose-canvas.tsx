// A posed sprite frame shown enlarged on a canvas of its own, each sprite pixel `zoom` CSS
// pixels wide, for the review pages.
import { useEffect, useRef } from 'react';
import { type Pose, posedFrame } from '../../src/art';

export interface PoseCanvasProps {
  id: string;
  pose: Pose;
  zoom: number;
}

export function PoseCanvas({ id, pose, zoom }: PoseCanvasProps) {
  const canvas = useRef<HTMLCanvasElement>(null);
  useEffect(() => {
    const target = canvas.current;
    const context = target?.getContext('2d');
    if (!target || !context) return;
    const frame = posedFrame(id, pose);
    const ratio = window.devicePixelRatio || 1;
    target.width = Math.round(frame.width * zoom * ratio);
    target.height = Math.round(frame.height * zoom * ratio);
    target.style.width = `${frame.width * zoom}px`;
    target.style.height = `${frame.height * zoom}px`;
    context.imageSmoothingEnabled = false;
    context.drawImage(frame, 0, 0, target.width, target.height);
  }, [id, pose, zoom]);
  return <canvas ref={canvas} aria-hidden="true" />;
}
