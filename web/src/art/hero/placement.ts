// Where the figures stand: the crew's places when the scene starts (or motion changes), the
// host on the card, the still picture of reduced motion, and keeping everyone on the floor when
// the window changes size.
import { randomBetween } from '../random';
import { type Member, type SceneGeometry, type World, memberById, sleeperOf, typistOf } from './world-state';

function clearActivity(member: Member): void {
  member.task = null;
  member.target = null;
  member.stage = '';
  member.partner = null;
  member.carrying = false;
  member.slot = -1;
  member.jump = null;
  member.emote = null;
  member.look = null;
  member.gaze = null;
  member.walked = 0;
}

export function placeHost(world: World): void {
  const { card } = world.geometry;
  world.host.x = card.right - 18;
  world.host.y = card.top + 2;
  world.host.laneY = world.host.y;
  world.host.face = -1;
}

/** Every member on the ground lane: the typist at its desk, the sleeper on the bean bag. */
export function placeCrew(world: World): void {
  const { anchors, f } = world.geometry;
  world.claimed = 0;
  for (const member of world.crew) {
    clearActivity(member);
    member.y = f;
    member.laneY = f;
    member.face = 1;
    if (member.role === 'typist') {
      member.x = anchors.desk - 6;
    } else if (member.role === 'sleeper') {
      member.x = anchors.bag + 11;
      member.y = f - 2;
      member.laneY = f - 2;
    } else {
      member.x = Math.round(randomBetween(world.random, anchors.rangeStart, anchors.rangeEnd));
    }
  }
  placeHost(world);
}

/** Moves everyone with a new ground and puts the standing members back in their places. */
export function followGround(world: World, previous: SceneGeometry): void {
  const { anchors, f } = world.geometry;
  const shift = f - previous.f;
  for (const member of world.crew) {
    member.y += shift;
    member.laneY += shift;
    if (member.target !== null) continue;
    if (member.role === 'typist') member.x = anchors.desk - 6;
    else if (member.role === 'sleeper') member.x = anchors.bag + 11;
    else member.x = Math.min(anchors.rangeEnd, Math.max(anchors.rangeStart, member.x));
  }
  for (const parcel of world.parcels) parcel.y += shift;
  for (const mark of world.marks) mark.y += shift;
  placeHost(world);
}

function fix(member: Member | undefined, x: number, y: number, face: 1 | -1): Member | undefined {
  if (!member) return undefined;
  clearActivity(member);
  member.x = x;
  member.y = y;
  member.laneY = y;
  member.face = face;
  member.until = Infinity;
  member.blinkAt = Infinity;
  return member;
}

/** The still picture: fixed places and tasks, nothing moving, one sleep mark. */
export function placeStill(world: World, now: number): void {
  const { anchors, f } = world.geometry;
  const start = anchors.rangeStart;
  const length = anchors.rangeEnd - anchors.rangeStart;
  world.claimed = 0;
  const gemini = fix(memberById(world, 'gemini'), start + 0.08 * length, f, -1);
  if (gemini) {
    gemini.task = 'carry';
    gemini.carrying = true;
  }
  const cursor = fix(memberById(world, 'cursor'), start + 0.62 * length, anchors.frontLane, 1);
  if (cursor) cursor.task = 'wave';
  const kimi = fix(memberById(world, 'kimi'), anchors.rangeEnd - 6, f, -1);
  if (kimi) kimi.task = 'idle';
  const amp = fix(memberById(world, 'amp'), start + 0.3 * length, anchors.frontLane, 1);
  if (amp) {
    amp.task = 'idle';
    amp.emote = { glyph: 'heart', until: Infinity };
  }
  const qwen = fix(memberById(world, 'qwen'), (amp?.x ?? start) + 17, anchors.frontLane, -1);
  if (qwen) qwen.task = 'idle';
  const typist = fix(typistOf(world), anchors.desk - 6, f, 1);
  if (typist) typist.task = 'type';
  const sleeper = fix(sleeperOf(world), anchors.bag + 11, f - 2, 1);
  if (sleeper) sleeper.task = 'sleep';
  world.marks = [{ x: anchors.bag + 15, y: f - 12, at: now }];
  world.parcels = [];
  world.later = [];
  placeHost(world);
  world.host.blinkAt = Infinity;
  world.host.jump = null;
  world.host.emote = null;
  world.host.gaze = null;
  world.attentionUntil = 0;
  world.pointer.inside = false;
}
