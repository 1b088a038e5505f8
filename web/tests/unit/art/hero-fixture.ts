// A scene world for the tests: the window's size, an optional card box, the crew placed, and
// helpers to run the world forward on a fake clock.
import { seededRandom } from '../../../src/art';
import { type CardBox, NO_CARD, groundLine, sceneAnchors, sceneSize } from '../../../src/art/hero/geometry';
import { generateLayout } from '../../../src/art/hero/scene-layout';
import { placeCrew } from '../../../src/art/hero/placement';
import { BEHAVIOUR_SEED, type Member, type World, createWorld, memberById } from '../../../src/art/hero/world-state';
import { stepWorld } from '../../../src/art/hero/world-step';

/** The card of a 1500 × 980 window, in scene pixels (scale 4): 900 to 1220 by 308 to 560 CSS pixels. */
export const CARD: CardBox = { left: 225, top: 77, right: 305, bottom: 140 };

export function sceneWorld(options: { width?: number; height?: number; card?: CardBox; now?: number } = {}): World {
  const { width = 1500, height = 980, card = CARD, now = 0 } = options;
  const size = sceneSize(width, height, 1);
  const f = groundLine(size.h);
  const geometry = { ...size, ratio: 1, f, card, anchors: sceneAnchors(size.w, f, card) };
  const world = createWorld(geometry, generateLayout(size.w, size.h, f), seededRandom(BEHAVIOUR_SEED), now);
  placeCrew(world);
  return world;
}

export { NO_CARD };

export function member(world: World, id: string): Member {
  const found = memberById(world, id);
  if (!found) throw new Error(`no member ${id}`);
  return found;
}

/** Steps the world in 16 ms frames from `from` to `to`, calling `each` after every step. */
export function run(world: World, from: number, to: number, each?: (now: number) => void): number {
  let now = from;
  while (now < to) {
    now += 16;
    stepWorld(world, now, 16);
    each?.(now);
  }
  return now;
}

/** Keeps a member out of the world's choices: a task that never ends. */
export function hold(target: Member, task: Member['task'] = 'idle'): void {
  target.task = task;
  target.until = Infinity;
  target.target = null;
  target.stage = '';
}
