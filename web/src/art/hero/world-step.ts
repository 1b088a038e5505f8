// One step of the scene's life, run on every animation frame: parcels fall and stack up, boxes
// on the shelf get installed, the sky moves, every member chooses, dodges and walks, the sleeper
// snores and the typist types.
import { randomBetween, randomPick } from '../random';
import { spriteGrid } from '../sprite-grid';
import { arrive, chooseTask, endTask, faceToward } from './crew-tasks';
import { type EmoteGlyph, type Member, type World, FRAME_MS, sleeperOf, typistOf } from './world-state';

const MAX_STACK = 3;
const INSTALL_MS = 520;
const LANDING_MS = 420;
const MARK_EVERY_MS = 1500;
const MARK_LIFE_MS = 2400;
const TYPING_EVERY_MS = 140;
const DODGE_REST_MS = 2200;
const CHAT_TURN_MS = 700;

/** The longest step the world takes, so a long pause does not teleport anyone. */
export const MAX_STEP_MS = 100;

function runDueSteps(world: World, now: number): void {
  while (world.later.length > 0 && (world.later[0]?.at ?? Infinity) <= now) {
    world.later.shift()?.run(now);
  }
}

function stepParcels(world: World, now: number, dt: number): void {
  const { anchors, f } = world.geometry;
  // A parcel counts against the pad from the moment it starts until it joins the stack.
  if (now > world.nextDrop && world.parcels.length === 0 && world.stack < MAX_STACK) {
    world.parcels.push({ x: anchors.pad, y: -8, landed: null });
    world.nextDrop = now + randomBetween(world.random, 4200, 8200);
  }
  for (const parcel of [...world.parcels]) {
    if (parcel.landed === null) {
      const landing = f - 2 - world.stack * 6;
      parcel.y = Math.min(landing, parcel.y + dt * 0.016);
      if (parcel.y >= landing) parcel.landed = now;
    } else if (now - parcel.landed >= LANDING_MS) {
      world.stack += 1;
      world.parcels.splice(world.parcels.indexOf(parcel), 1);
    }
  }
}

function stepInstalls(world: World, now: number): void {
  for (const slot of world.slots) {
    if (slot.state === 'install' && now - slot.at >= INSTALL_MS) {
      slot.state = 'empty';
      slot.at = now;
    }
  }
  if (now <= world.nextInstall) return;
  const boxes = world.slots.filter((slot) => slot.state === 'box').length;
  const empty = world.slots.some((slot) => slot.state === 'empty');
  const first = world.slots.find((slot) => slot.state === 'box');
  if (first && (boxes > 1 || !empty)) {
    first.state = 'install';
    first.at = now;
    world.lastInstall = now;
  }
  world.nextInstall = now + randomBetween(world.random, 5200, 8400);
}

function stepSky(world: World, now: number, dt: number): void {
  const { w, h } = world.geometry;
  for (const cloud of world.layout.clouds) {
    cloud.x += (cloud.speed * dt) / 1000;
    if (cloud.x > w + 4) cloud.x = -cloud.width - 4;
  }
  if (now >= world.nextBird) {
    world.bird = {
      x: -6,
      y: Math.round(randomBetween(world.random, h * 0.12, h * 0.32)),
      speed: randomBetween(world.random, 22, 30),
    };
    world.nextBird = now + randomBetween(world.random, 11000, 19000);
  }
  if (world.bird) world.bird.x += (world.bird.speed * dt) / 1000;
  if (now >= world.nextShooting) {
    world.shooting = {
      x: Math.round(randomBetween(world.random, w * 0.2, w * 0.9)),
      y: Math.round(randomBetween(world.random, 4, h * 0.2)),
      at: now,
    };
    world.nextShooting = now + randomBetween(world.random, 8000, 15000);
  }
}

const DODGE_TASKS = new Set([null, 'idle', 'look', 'wander']);

function dodge(world: World, member: Member, now: number): void {
  const { pointer } = world;
  if (!pointer.inside || !DODGE_TASKS.has(member.task) || member.partner || member.jump) return;
  if (now - member.dodgeAt < DODGE_REST_MS) return;
  const top = member.y - spriteGrid(member.id).h;
  if (Math.abs(pointer.x - member.x) > 9 || pointer.y < top - 2 || pointer.y > member.y) return;
  const { rangeStart, rangeEnd } = world.geometry.anchors;
  const away = pointer.x > member.x ? -1 : 1;
  const distance = randomBetween(world.random, 16, 24);
  member.dodgeAt = now;
  member.task = 'wander';
  member.stage = 'dodge';
  member.until = now;
  member.emote = { glyph: '!', until: now + 700 };
  member.target = Math.min(rangeEnd, Math.max(rangeStart, member.x + away * distance));
  member.speed = 34;
}

function move(world: World, member: Member, now: number, dt: number): void {
  if (member.target === null) {
    const ended =
      (now > member.until && member.stage === '' && member.task !== null && !['carry', 'wander', 'chat'].includes(member.task)) ||
      (member.task === 'chat' && member.stage === 'talk' && now > member.until);
    if (ended) endTask(member);
    return;
  }
  const reach = (member.speed * dt) / 1000;
  const dx = Math.max(-reach, Math.min(reach, member.target - member.x));
  member.x += dx;
  member.walked += Math.abs(dx);
  if (dx !== 0) member.face = dx > 0 ? 1 : -1;
  const climb = (member.speed * dt) / 2600;
  member.y += Math.max(-climb, Math.min(climb, member.laneY - member.y));
  if (Math.abs(member.target - member.x) <= 0.5 && Math.abs(member.laneY - member.y) <= 0.5) {
    member.x = member.target;
    member.y = member.laneY;
    member.target = null;
    arrive(world, member, now);
  }
}

function settleTimers(member: Member, now: number, blinkRange: readonly [number, number], world: World): void {
  if (member.emote && now >= member.emote.until) member.emote = null;
  if (member.jump && now - member.jump.at >= member.jump.frames.length * FRAME_MS) member.jump = null;
  if (now >= member.blinkAt) member.blinkAt = now + randomBetween(world.random, blinkRange[0], blinkRange[1]);
}

function stepSleepMarks(world: World, now: number): void {
  const sleeper = sleeperOf(world);
  if (sleeper?.task === 'sleep' && now >= world.nextMark) {
    world.marks.push({ x: Math.round(sleeper.x) + 4, y: sleeper.y - spriteGrid(sleeper.id).h + 1, at: now });
    world.nextMark = now + MARK_EVERY_MS;
  }
  world.marks = world.marks.filter((mark) => now - mark.at <= MARK_LIFE_MS);
}

function stepTyping(world: World, now: number): void {
  if (typistOf(world)?.task !== 'type' || now - world.lastTyping < TYPING_EVERY_MS) return;
  world.lastTyping = now;
  if (world.random() >= 0.8) return;
  const line = world.lines[world.lines.length - 1] ?? [];
  const total = line.reduce((sum, word) => sum + word + 1, 0);
  if (total >= 12 || world.random() < 0.08) {
    world.lines.push([]);
    if (world.lines.length > 4) world.lines.shift();
  } else if (world.random() < 0.3 || line.length === 0) {
    line.push(1);
  } else {
    line[line.length - 1] = (line[line.length - 1] ?? 0) + 1;
  }
}

const CHAT_GLYPHS: readonly EmoteGlyph[] = ['heart', 'note', '!'];

/**
 * Two chatters take turns: the left one speaks in even 700 ms periods, the right one in odd, one
 * 600 ms bubble per turn, so the bubbles never overlap.
 */
function chatTurn(world: World, member: Member, now: number): void {
  const partner = member.partner;
  if (member.task !== 'chat' || member.stage !== 'talk' || !partner || member.emote) return;
  const left = member.x < partner.x || (member.x === partner.x && world.crew.indexOf(member) < world.crew.indexOf(partner));
  const period = Math.floor(now / CHAT_TURN_MS);
  if (period % 2 !== (left ? 0 : 1) || member.spokeIn === period) return;
  member.spokeIn = period;
  const glyph = world.random() < 0.2 ? randomPick(world.random, CHAT_GLYPHS) : 'dots';
  member.emote = { glyph, until: now + 600 };
}

/** What holds a member's gaze this frame: the card while the user acts on it, else the pointer. */
function updateGaze(world: World, member: Member, now: number): void {
  member.gaze = null;
  if (member.task === 'sleep' || member.task === 'type') return;
  const { card } = world.geometry;
  const attention = now < world.attentionUntil;
  const eyeY = member.y - 6;
  let point: { x: number; y: number } | null = null;
  if (attention) {
    point = { x: (card.left + card.right) / 2, y: member.host ? member.y + 30 : card.top + 20 };
  } else if (world.pointer.inside) {
    const reach = member.host ? 400 : 70;
    if (Math.hypot(world.pointer.x - member.x, world.pointer.y - eyeY) <= reach) point = world.pointer;
  }
  if (!point) return;
  const walking = member.target !== null;
  const turns = member.task === 'idle' || member.task === 'look' || member.host || attention;
  if (!walking && turns && Math.abs(point.x - member.x) > 3) faceToward(member, point.x);
  const dx = point.x - member.x;
  const dy = point.y - eyeY;
  member.gaze = { x: Math.abs(dx) <= 4 ? 0 : Math.sign(dx), y: Math.abs(dy) <= 6 ? 0 : Math.sign(dy) };
}

export function stepWorld(world: World, now: number, dt: number): void {
  const step = Math.min(MAX_STEP_MS, Math.max(0, dt));
  runDueSteps(world, now);
  stepParcels(world, now, step);
  stepInstalls(world, now);
  stepSky(world, now, step);
  for (const member of world.crew) {
    if (member.task === null) chooseTask(world, member, now);
    dodge(world, member, now);
    move(world, member, now, step);
    settleTimers(member, now, [2200, 5200], world);
  }
  settleTimers(world.host, now, [1800, 4600], world);
  stepSleepMarks(world, now);
  stepTyping(world, now);
  for (const member of world.crew) chatTurn(world, member, now);
  for (const member of [world.host, ...world.crew]) updateGaze(world, member, now);
}
