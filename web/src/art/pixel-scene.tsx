// A small pixel picture as one SVG: a field colour with a floor band, props placed on it (their
// letters coloured through CSS, "px-{letter}" under ".pixel-scene") and an agent figure in a
// pose, drawn from its posed pixels. The picture keeps its shape, standing on the box's bottom
// edge; the field and floor fill the rest of the box. Used for story scenes and generated covers.
import { type CSSProperties, useMemo } from 'react';
import { type IllustrationName, illustrationColor } from './category-art';
import './pixel-scene.css';
import { propRuns } from './pixel-prop';
import { type Pose, posedPixels, restPose } from './posed-frame';

export const SCENE_WIDTH = 120;
export const SCENE_HEIGHT = 60;
/** Where the floor band begins, in scene pixels from the top. */
export const SCENE_FLOOR = 46;
/** How far the field and floor reach past the picture's edges, in scene pixels. */
const BLEED = 600;

export interface ScenePropPlace {
  name: string;
  x: number;
  y: number;
  /** Whole multiples of the prop's size; 1 by default. */
  scale?: number;
}

export interface SceneAgent {
  id: string;
  pose?: Partial<Pose>;
  x: number;
  y: number;
  scale?: number;
}

export interface PixelSceneProps {
  field: IllustrationName;
  accent: IllustrationName;
  props: readonly ScenePropPlace[];
  agent?: SceneAgent;
  className?: string;
}

interface Run {
  x: number;
  y: number;
  width: number;
  fill: string;
}

/** The agent's posed pixels as horizontal runs of one colour. */
function agentRuns(agent: SceneAgent): { runs: Run[]; width: number; height: number } {
  const pixels = posedPixels(agent.id, { ...restPose, ...agent.pose });
  const runs: Run[] = [];
  for (let y = 0; y < pixels.height; y += 1) {
    let x = 0;
    while (x < pixels.width) {
      const at = (y * pixels.width + x) * 4;
      const alpha = pixels.data[at + 3] ?? 0;
      if (alpha === 0) {
        x += 1;
        continue;
      }
      const key = pixels.data.slice(at, at + 4).join(',');
      let end = x + 1;
      while (end < pixels.width && pixels.data.slice((y * pixels.width + end) * 4, (y * pixels.width + end) * 4 + 4).join(',') === key) end += 1;
      const [r, g, b] = [pixels.data[at], pixels.data[at + 1], pixels.data[at + 2]];
      runs.push({ x, y, width: end - x, fill: `rgba(${r},${g},${b},${alpha / 255})` });
      x = end;
    }
  }
  return { runs, width: pixels.width, height: pixels.height };
}

function Prop({ place }: { place: ScenePropPlace }) {
  const scale = Math.max(1, Math.round(place.scale ?? 1));
  return (
    <g transform={`translate(${place.x} ${place.y}) scale(${scale})`} data-prop={place.name}>
      {propRuns(place.name).map((run) => (
        <rect key={`${run.x},${run.y}`} x={run.x} y={run.y} width={run.width} height={1} className={`px-${run.letter}`} />
      ))}
    </g>
  );
}

function Agent({ agent }: { agent: SceneAgent }) {
  const drawn = useMemo(() => agentRuns(agent), [agent]);
  const scale = Math.max(1, Math.round(agent.scale ?? 1));
  return (
    <g transform={`translate(${agent.x} ${agent.y}) scale(${scale})`} data-agent={agent.id}>
      {drawn.runs.map((run) => (
        <rect key={`${run.x},${run.y}`} x={run.x} y={run.y} width={run.width} height={1} fill={run.fill} />
      ))}
    </g>
  );
}

export function PixelScene({ field, accent, props, agent, className }: PixelSceneProps) {
  const style = { '--pixel-scene-accent': illustrationColor(accent) } as CSSProperties;
  return (
    <svg
      className={['pixel-scene', className].filter(Boolean).join(' ')}
      viewBox={`0 0 ${SCENE_WIDTH} ${SCENE_HEIGHT}`}
      preserveAspectRatio="xMidYMax meet"
      shapeRendering="crispEdges"
      aria-hidden="true"
      focusable="false"
      data-field={field}
      style={style}
    >
      {/* The field and floor reach past the picture, so a box of any shape is filled. */}
      <rect x={-BLEED} y={-BLEED} width={SCENE_WIDTH + 2 * BLEED} height={SCENE_HEIGHT + BLEED} fill={illustrationColor(field)} />
      <rect x={-BLEED} y={SCENE_FLOOR} width={SCENE_WIDTH + 2 * BLEED} height={SCENE_HEIGHT - SCENE_FLOOR} className="pixel-scene-floor" />
      {props.map((place, index) => (
        <Prop key={index} place={place} />
      ))}
      {agent ? <Agent agent={agent} /> : null}
    </svg>
  );
}

