// What the sign-in card and the pointer make the figures do: hop while the user types, wonder
// at a refused submission, celebrate a sign-in, and jump when pressed.
import { spriteGrid } from '../sprite-grid';
import { startTask } from './crew-tasks';
import { type Member, type World, HOP_FRAMES, JUMP_FRAMES, FRAME_MS, sleeperOf } from './world-state';

const TYPED_ATTENTION_MS = 1600;
const HOP_EVERY_MS = 140;
const PUZZLED_MS = 1400;
const CHEER_ATTENTION_MS = 2000;
const CHEER_GAP_MS = 60;
const PRESSED_EMOTE_MS = 900;
const STIR_MS = 2600;

/** The crew ordered by distance from the card's left edge. */
function byDistanceFromCard(world: World, members: readonly Member[]): Member[] {
  const left = world.geometry.card.left;
  return [...members].sort((a, b) => Math.abs(a.x - left) - Math.abs(b.x - left));
}

function stir(world: World, member: Member, now: number, until: number): void {
  startTask(world, member, 'stir', now);
  member.until = until;
}

/** The user typed in the card: the figures take turns at a small hop, the host first. */
export function typed(world: World, now: number): void {
  world.attentionUntil = now + TYPED_ATTENTION_MS;
  if (now - world.lastTyped < HOP_EVERY_MS) return;
  world.lastTyped = now;
  const sleeper = sleeperOf(world);
  const figures = [world.host, ...byDistanceFromCard(world, world.crew.filter((member) => member !== sleeper))];
  const chosen = figures[world.turn % figures.length];
  world.turn += 1;
  if (chosen && !chosen.jump) chosen.jump = { at: now, frames: HOP_FRAMES, cheer: false };
}

/** The card refused a submission: the host and the nearest waking member wonder. */
export function puzzled(world: World, now: number): void {
  world.attentionUntil = now + PUZZLED_MS;
  world.host.emote = { glyph: '?', until: now + PUZZLED_MS };
  const nearest = byDistanceFromCard(
    world,
    world.crew.filter((member) => member.task !== 'sleep'),
  )[0];
  if (nearest) nearest.emote = { glyph: '?', until: now + PUZZLED_MS };
}

/**
 * The crew celebrates one after another, the host first; answers how long the celebration lasts
 * in milliseconds.
 */
export function cheer(world: World, now: number): number {
  world.attentionUntil = now + CHEER_ATTENTION_MS;
  const figures = [world.host, ...byDistanceFromCard(world, world.crew)];
  figures.forEach((figure, k) => {
    const turn = now + CHEER_GAP_MS * k;
    const standing: number[] = new Array(Math.round((CHEER_GAP_MS * k) / FRAME_MS)).fill(0);
    figure.jump = { at: now, frames: [...standing, ...JUMP_FRAMES], cheer: true };
    if (figure.role === 'sleeper') stir(world, figure, now, turn + STIR_MS);
    if (k % 2 === 0) figure.emote = { glyph: k === 0 ? 'heart' : '!', until: turn + 780 };
  });
  return (figures.length - 1) * CHEER_GAP_MS + 480 + 160;
}

function hits(member: Member, x: number, y: number): boolean {
  const grid = spriteGrid(member.id);
  const top = member.y - grid.h;
  return Math.abs(x - member.x) <= grid.w / 2 + 2 && y >= top - 3 && y <= member.y;
}

/** A press at (x, y) in scene pixels: the first figure hit jumps; answers whether one was hit. */
export function press(world: World, x: number, y: number, now: number): boolean {
  const candidates = world.geometry.card.right > 0 ? [world.host, ...world.crew] : world.crew;
  const hit = candidates.find((member) => hits(member, x, y));
  if (!hit) return false;
  hit.jump = { at: now, frames: JUMP_FRAMES, cheer: true };
  hit.emote = { glyph: hit.role === 'sleeper' ? '!' : 'heart', until: now + PRESSED_EMOTE_MS };
  if (hit.role === 'sleeper' && hit.task === 'sleep') stir(world, hit, now, now + STIR_MS);
  return true;
}
