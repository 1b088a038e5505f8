// The entry scene's frame cost, measured in the browser: the world steps and the whole scene is
// drawn and rasterised on every one of 1000 frames (the running scene draws at most every second
// one), at two window sizes, with the pointer sweeping across the floor. Also counts how often a
// figure's posed frame came from the cache. The results go to `window.benchResults`.
import '../../src/styles/index.css';
import '../../src/art/hero/entry-scene.css';
import { type Pose, posedFrame } from '../../src/art/posed-frame';
import { posedFrameCount } from '../../src/art/posed-frame';
import { seededRandom } from '../../src/art/random';
import { paintBackground, paintSky, paintSkyline } from '../../src/art/hero/background';
import { drawScene } from '../../src/art/hero/draw-frame';
import { groundLine, sceneAnchors, sceneSize } from '../../src/art/hero/geometry';
import { readScenePalette } from '../../src/art/hero/palette';
import { placeCrew } from '../../src/art/hero/placement';
import { generateLayout } from '../../src/art/hero/scene-layout';
import { ScenePainter } from '../../src/art/hero/scene-painter';
import { BEHAVIOUR_SEED, createWorld } from '../../src/art/hero/world-state';
import { stepWorld } from '../../src/art/hero/world-step';

export interface SizeResult {
  window: string;
  scene: string;
  frames: number;
  /** Mean milliseconds of one step and one full draw, the canvas rasterised after every frame (median round). */
  meanMs: number;
  /** The fastest and slowest rounds' means. */
  bestMs: number;
  worstMs: number;
  /** Posed-frame lookups and frames made over every frame run at this size, warm-up included. */
  framesRun: number;
  lookups: number;
  madeFrames: number;
  hitRate: number;
}

const FRAMES = 1000;
const WARM_UP = 100;
/** Rounds of 1000 frames per size; the median round is reported, as the machine may be busy. */
const ROUNDS = 5;
const FRAME_MS = 1000 / 60;

function measure(width: number, height: number, entry: HTMLElement, count = FRAMES) {
  const ratio = 1;
  const size = sceneSize(width, height, ratio);
  const f = groundLine(size.h);
  const cardLeft = (width * 0.6 * ratio) / size.scale;
  const card = { left: cardLeft, top: (height * 0.3) / size.scale, right: cardLeft + 320 / size.scale, bottom: (height * 0.6) / size.scale };
  const geometry = { ...size, ratio, f, card, anchors: sceneAnchors(size.w, f, card) };
  const world = createWorld(geometry, generateLayout(size.w, size.h, f), seededRandom(BEHAVIOUR_SEED), 0);
  placeCrew(world);
  const palette = readScenePalette(entry);
  const canvas = document.createElement('canvas');
  canvas.width = size.w;
  canvas.height = size.h;
  document.body.append(canvas);
  const context = canvas.getContext('2d');
  if (!context) throw new Error('no 2d context');
  const painter = new ScenePainter(context, palette);
  const canvases = {
    sky: paintSky(geometry, palette),
    background: paintBackground(geometry, palette),
    skyline: paintSkyline(size.w, world.layout.skyline, palette),
  };
  let lookups = 0;
  const frames = (id: string, pose: Pose) => {
    lookups += 1;
    return posedFrame(id, pose);
  };
  let now = 0;
  const frame = () => {
    now += FRAME_MS;
    // The pointer sweeps back and forth over the floor, so figures look, turn and dodge.
    const sweep = (now / 4000) % 2;
    world.pointer = { x: (sweep < 1 ? sweep : 2 - sweep) * size.w, y: f - 6, inside: true };
    stepWorld(world, now, FRAME_MS);
    drawScene(painter, world, canvases, now, frames);
    // Reading one pixel makes the canvas rasterise the frame now, as painting the screen would.
    context.getImageData(0, 0, 1, 1);
  };
  const madeBefore = posedFrameCount();
  for (let i = 0; i < WARM_UP; i += 1) frame();
  const start = performance.now();
  for (let i = 0; i < count; i += 1) frame();
  const elapsed = performance.now() - start;
  canvas.remove();
  return { size, meanMs: elapsed / count, frames: WARM_UP + count, lookups, made: posedFrameCount() - madeBefore };
}

function run(width: number, height: number, entry: HTMLElement): SizeResult {
  // A first pass warms the script engine and the caches up; its figures are not kept.
  const warm = measure(width, height, entry, 300);
  const rounds = Array.from({ length: ROUNDS }, () => measure(width, height, entry));
  const framesRun = [warm, ...rounds].reduce((sum, round) => sum + round.frames, 0);
  const lookups = [warm, ...rounds].reduce((sum, round) => sum + round.lookups, 0);
  const made = [warm, ...rounds].reduce((sum, round) => sum + round.made, 0);
  rounds.sort((a, b) => a.meanMs - b.meanMs);
  const flushed = rounds[Math.floor(ROUNDS / 2)] as ReturnType<typeof measure>;
  return {
    window: `${width} × ${height}`,
    scene: `${flushed.size.w} × ${flushed.size.h} at scale ${flushed.size.scale}`,
    frames: FRAMES,
    meanMs: flushed.meanMs,
    bestMs: rounds[0]?.meanMs ?? flushed.meanMs,
    worstMs: rounds[ROUNDS - 1]?.meanMs ?? flushed.meanMs,
    framesRun,
    lookups,
    madeFrames: made,
    hitRate: lookups === 0 ? 1 : 1 - made / lookups,
  };
}

const entry = document.getElementById('entry');
if (entry) {
  (window as unknown as { benchResults: SizeResult[] }).benchResults = [run(1500, 980, entry), run(2560, 1440, entry)];
}
