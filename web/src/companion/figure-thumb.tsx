// A figure's preview: the rig drawn crisply at whole device pixels, still or waving.
import { useEffect, useRef } from 'react';
import { useDevicePixelRatio } from '../art/device-pixel-ratio';
import { paletteTexts } from './companion-colors';
import { paintRaster } from './raster-paint';
import { rasterizePose, rigFor } from './rig';
import { restThumbPose, waveFrames } from './thumb-frames';

export interface FigureThumbProps {
  id: string;
  live?: boolean;
  zoom?: number;
}

export function FigureThumb({ id, live = false, zoom = 1 }: FigureThumbProps) {
  const ratio = useDevicePixelRatio();
  const canvas = useRef<HTMLCanvasElement>(null);
  const rig = rigFor(id);
  const u = Math.max(1, Math.round(zoom * ratio));

  useEffect(() => {
    const element = canvas.current;
    const context = element?.getContext('2d');
    if (!element || !context) return;
    const palette = paletteTexts(rig, element);
    const raster = new Uint8Array(rig.W * rig.H);
    const paint = (pose = restThumbPose()) => {
      rasterizePose(rig, pose, raster);
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.clearRect(0, 0, element.width, element.height);
      context.setTransform(u, 0, 0, u, 0, 0);
      paintRaster(context, rig, raster, palette, 0, 0);
    };
    if (!live) {
      paint();
      return;
    }
    const frames = waveFrames(id);
    let frame = 0;
    paint(frames[0]);
    const timer = setInterval(() => {
      frame = (frame + 1) % Math.max(1, frames.length);
      paint(frames[frame]);
    }, 1000 / 12);
    return () => clearInterval(timer);
  }, [id, live, rig, u]);

  return (
    <canvas
      ref={canvas}
      className="pt-thumb"
      width={rig.W * u}
      height={rig.H * u}
      style={{ width: `${(rig.W * u) / ratio}px`, height: `${(rig.H * u) / ratio}px` }}
    />
  );
}
