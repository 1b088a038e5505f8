// What a crew member does: choosing a task by its role's weights, starting and ending it, and
// what happens when a walk arrives.
import { randomBetween, randomPick } from '../random';
import {
  type Member,
  type Role,
  type Task,
  type World,
  JUMP_FRAMES,
  PICK_FRAMES,
  runLater,
} from './world-state';

/** The tasks a role may choose, in the order of choosing, with their weights. */
const ROLE_WEIGHTS: Readonly<Record<Role, readonly (readonly [Task, number])[]>> = {
  carrier: [
    ['carry', 6],
    ['wander', 2],
    ['idle', 2],
    ['wave', 1],
    ['jump', 1],
    ['chat', 1.5],
    ['look', 1],
  ],
  wanderer: [
    ['wander', 4],
    ['idle', 3],
    ['wave', 1.5],
    ['jump', 1.5],
    ['chat', 2.5],
    ['look', 2],
  ],
  typist: [
    ['type', 7],
    ['stretch', 1.2],
    ['sip', 1.2],
    ['look', 1],
  ],
  sleeper: [
    ['sleep', 8],
    ['stir', 1.4],
  ],
};

/** Task durations in milliseconds; carry and wander end when they arrive. */
const DURATIONS: Readonly<Record<Task, readonly [number, number] | null>> = {
  carry: null,
  wander: null,
  chat: [2400, 3600],
  idle: [1400, 3200],
  wave: [1100, 1500],
  jump: [700, 800],
  look: [1600, 2600],
  type: [5200, 9000],
  stretch: [1300, 1700],
  sip: [1600, 2200],
  sleep: [7000, 12000],
  stir: [2200, 3000],
};

export function taskDuration(world: World, task: Task): number {
  const range = DURATIONS[task];
  return range ? Math.round(randomBetween(world.random, range[0], range[1])) : 0;
}

const PARTNER_TASKS: ReadonlySet<Task | null> = new Set([null, 'idle', 'look', 'wander']);

function canPartner(member: Member): boolean {
  return (
    (member.role === 'wanderer' || member.role === 'carrier') && PARTNER_TASKS.has(member.task) && member.partner === null
  );
}

function availablePartner(world: World, member: Member): Member | undefined {
  return world.crew.find((other) => other !== member && canPartner(other));
}

/** Boxes at the pad that no carrier has claimed. */
export function waitingBoxes(world: World): number {
  return world.stack - world.claimed;
}

/** Empty shelf slots that no carrier is bringing a box to. */
export function freeSlots(world: World): number {
  const empty = world.slots.filter((slot) => slot.state === 'empty').length;
  const held = world.crew.filter((member) => member.slot !== -1).length;
  return empty - held;
}

function walkTo(member: Member, target: number, speed: number, lane: number): void {
  member.target = target;
  member.speed = speed;
  member.laneY = lane;
}

export function chooseTask(world: World, member: Member, now: number): void {
  const allowed = ROLE_WEIGHTS[member.role].filter(([task]) => {
    if (task === 'carry') return waitingBoxes(world) >= 1 && freeSlots(world) >= 1;
    if (task === 'chat') return availablePartner(world, member) !== undefined;
    return true;
  });
  const total = allowed.reduce((sum, [, weight]) => sum + weight, 0);
  let draw = world.random() * total;
  for (const [task, weight] of allowed) {
    draw -= weight;
    if (draw < 0) {
      startTask(world, member, task, now);
      return;
    }
  }
  const last = allowed[allowed.length - 1];
  if (last) startTask(world, member, last[0], now);
}

export function startTask(world: World, member: Member, task: Task, now: number): void {
  const { anchors, f } = world.geometry;
  member.task = task;
  member.stage = '';
  member.target = null;
  member.until = now + taskDuration(world, task);
  switch (task) {
    case 'carry': {
      world.claimed += 1;
      member.slot = world.slots.findIndex(
        (slot, index) => slot.state === 'empty' && !world.crew.some((other) => other.slot === index),
      );
      member.stage = 'toPad';
      walkTo(member, anchors.pad + randomBetween(world.random, -3, 3), 20, f);
      break;
    }
    case 'wander': {
      const target = randomBetween(world.random, anchors.rangeStart, anchors.rangeEnd);
      const speed = randomBetween(world.random, 14, 20);
      walkTo(member, target, speed, world.random() < 0.55 ? f : anchors.frontLane);
      break;
    }
    case 'chat':
      startChat(world, member, now);
      break;
    case 'look':
      member.look = { x: randomPick(world.random, [-1, 1]), y: -1, until: member.until };
      break;
    case 'jump':
      member.jump = { at: now, frames: JUMP_FRAMES, cheer: false };
      break;
    default:
      break;
  }
}

function startChat(world: World, member: Member, now: number): void {
  const partner = availablePartner(world, member);
  if (!partner) {
    startTask(world, member, 'idle', now);
    return;
  }
  const { rangeStart, rangeEnd } = world.geometry.anchors;
  const meeting = Math.round(Math.min(rangeEnd - 8, Math.max(rangeStart + 8, (member.x + partner.x) / 2)));
  member.partner = partner;
  partner.partner = member;
  partner.task = 'chat';
  partner.until = member.until;
  partner.look = null;
  member.stage = 'walk';
  partner.stage = 'walk';
  const [left, right] = member.x <= partner.x ? [member, partner] : [partner, member];
  walkTo(left, meeting - 9, 17, member.laneY);
  walkTo(right, meeting + 9, 17, member.laneY);
}

export function endTask(member: Member): void {
  const partner = member.partner;
  if (partner) {
    member.partner = null;
    partner.partner = null;
    partner.task = null;
    partner.target = null;
    partner.stage = '';
  }
  member.task = null;
  member.target = null;
  member.stage = '';
}

/** Turns `member` toward `x` when it is aside. */
export function faceToward(member: Member, x: number): void {
  if (x !== member.x) member.face = x > member.x ? 1 : -1;
}

export function arrive(world: World, member: Member, now: number): void {
  const { anchors } = world.geometry;
  if (member.task === 'carry' && member.stage === 'toPad') {
    member.stage = 'pick';
    member.until = now + 320;
    member.jump = { at: now, frames: PICK_FRAMES, cheer: false };
    runLater(world, now, 300, () => {
      world.stack = Math.max(0, world.stack - 1);
      world.claimed = Math.max(0, world.claimed - 1);
      member.carrying = true;
      member.stage = 'toShelf';
      member.target = anchors.shelf + 6 + (member.slot % 3) * 8;
      member.speed = 15;
    });
    return;
  }
  if (member.task === 'carry' && member.stage === 'toShelf') {
    member.stage = 'place';
    member.arms = 'reach';
    member.armsUntil = now + 420;
    runLater(world, now, 380, (at) => {
      const slot = world.slots[member.slot];
      if (slot && slot.state === 'empty') {
        slot.state = 'box';
        slot.at = at;
      }
      member.carrying = false;
      member.slot = -1;
      member.face = 1;
      endTask(member);
    });
    return;
  }
  if (member.task === 'chat') {
    member.stage = 'talk';
    member.until = Infinity;
    const partner = member.partner;
    if (!partner) {
      member.until = now + 600;
      return;
    }
    faceToward(member, partner.x);
    if (partner.stage === 'talk') {
      const until = now + taskDuration(world, 'chat');
      member.until = until;
      partner.until = until;
    }
    return;
  }
  if (member.stage === 'dodge') {
    member.task = 'look';
    member.stage = '';
    member.until = now + 1400;
    faceToward(member, world.pointer.x);
    member.look = { x: member.face, y: 0, until: member.until };
    return;
  }
  endTask(member);
}
