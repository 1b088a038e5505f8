// An agent sprite as an SVG of one rectangle per pixel. Screens animate it with CSS through the
// classes: "pixel-eye", "pixel-foot pixel-foot--near|far", "pixel-arm" and the "pixel-hand" group.
import { hasSprite } from './sprite-table';
import { type SpriteRect, spriteDrawing } from './sprite-drawing';

export interface PixelAgentProps {
  /** An agent id; an id without a sprite draws the codex figure. */
  id: string;
  className?: string;
}

function Pixel({ rect }: { rect: SpriteRect }) {
  return (
    <rect
      x={rect.x}
      y={rect.y}
      width={rect.width}
      height={rect.height}
      fill={rect.fill}
      className={rect.className === '' ? undefined : rect.className}
    />
  );
}

export function PixelAgent({ id, className }: PixelAgentProps) {
  const drawing = spriteDrawing(hasSprite(id) ? id : 'codex');
  const classes = ['pixel-agent', `pixel-${id}`, className].filter(Boolean).join(' ');
  const body = drawing.rects.filter((rect) => !rect.hand);
  const hands = drawing.rects.filter((rect) => rect.hand);
  return (
    <svg
      className={classes}
      viewBox={`0 0 ${drawing.columns * drawing.tileWidth} ${drawing.rows * drawing.tileHeight}`}
      preserveAspectRatio={drawing.tiled ? 'xMidYMax meet' : undefined}
      shapeRendering="crispEdges"
      aria-hidden="true"
      focusable="false"
    >
      {body.map((rect, index) => (
        <Pixel key={index} rect={rect} />
      ))}
      <g className="pixel-hand">
        {hands.map((rect, index) => (
          <Pixel key={index} rect={rect} />
        ))}
      </g>
    </svg>
  );
}
