// The state of the entry scene: the crew, the host on the card, the shelf, the pad and its
// parcels, the terminal's text, the sky's moving parts, the pointer and the pending delayed steps.
import type { ArmPose } from '../posed-frame';
import { type RandomSource, randomBetween } from '../random';
import type { Anchors, CardBox, SceneSize } from './geometry';
import type { SceneLayout } from './scene-layout';

export type Role = 'carrier' | 'wanderer' | 'typist' | 'sleeper';

export type Task =
  | 'carry'
  | 'wander'
  | 'idle'
  | 'wave'
  | 'jump'
  | 'chat'
  | 'look'
  | 'type'
  | 'stretch'
  | 'sip'
  | 'sleep'
  | 'stir';

export type EmoteGlyph = '!' | '?' | 'heart' | 'dots' | 'note';

export interface Jump {
  at: number;
  /** Pixels up per 48 ms frame; −1 crouches. */
  frames: readonly number[];
  cheer: boolean;
}

export interface Member {
  id: string;
  role: Role;
  host: boolean;
  x: number;
  /** The feet's line. */
  y: number;
  laneY: number;
  /** 1 right, −1 left. */
  face: 1 | -1;
  task: Task | null;
  until: number;
  target: number | null;
  /** Scene pixels per second. */
  speed: number;
  walked: number;
  stage: string;
  carrying: boolean;
  /** The shelf slot this member carries a box to, −1 for none. */
  slot: number;
  partner: Member | null;
  jump: Jump | null;
  emote: { glyph: EmoteGlyph; until: number } | null;
  /** The 700 ms chat period in which this member last spoke. */
  spokeIn: number;
  blinkAt: number;
  look: { x: number; y: number; until: number } | null;
  /** Where the member looks this frame, when something holds its gaze. */
  gaze: { x: number; y: number } | null;
  dodgeAt: number;
  armsUntil: number;
  arms: ArmPose;
}

export interface Slot {
  state: 'box' | 'empty' | 'install';
  at: number;
}

export interface Parcel {
  x: number;
  y: number;
  /** When it landed, or null while falling. */
  landed: number | null;
}

export interface SceneGeometry extends SceneSize {
  ratio: number;
  /** The ground line. */
  f: number;
  card: CardBox;
  anchors: Anchors;
}

export interface World {
  geometry: SceneGeometry;
  layout: SceneLayout;
  /** The behaviour's generator, one for the scene's whole life. */
  random: RandomSource;
  crew: Member[];
  host: Member;
  slots: Slot[];
  stack: number;
  claimed: number;
  parcels: Parcel[];
  nextDrop: number;
  nextInstall: number;
  lastInstall: number;
  /** The terminal's lines, each a list of word lengths. */
  lines: number[][];
  lastTyping: number;
  bird: { x: number; y: number; speed: number } | null;
  nextBird: number;
  shooting: { x: number; y: number; at: number } | null;
  nextShooting: number;
  marks: { x: number; y: number; at: number }[];
  nextMark: number;
  pointer: { x: number; y: number; inside: boolean };
  attentionUntil: number;
  lastTyped: number;
  turn: number;
  /** Steps that run a little later (a box picked up, a box put down), in time order. */
  later: { at: number; run: (now: number) => void }[];
  /** The still picture of reduced motion. */
  still: boolean;
}

export const BEHAVIOUR_SEED = 20261120;

export const CREW: readonly (readonly [id: string, role: Role])[] = [
  ['codex', 'typist'],
  ['opencode', 'sleeper'],
  ['gemini', 'carrier'],
  ['cursor', 'carrier'],
  ['kimi', 'carrier'],
  ['amp', 'wanderer'],
  ['qwen', 'wanderer'],
];

export const HOST_ID = 'claude';

/** Pixels up per 48 ms frame. */
export const HOP_FRAMES: readonly number[] = [-1, 2, 3, 3, 2, 0, -1];
export const JUMP_FRAMES: readonly number[] = [-1, -1, 3, 5, 6, 6, 5, 3, 1, -1];
export const PICK_FRAMES: readonly number[] = [-1, -1, 0];
export const FRAME_MS = 48;

// When the first parcel, install, bird and shooting star come after the scene starts.
const FIRST_DROP_MS = 2400;
const FIRST_INSTALL_MS = 5200;
const FIRST_BIRD_MS = 4000;
const FIRST_SHOOTING_MS = 2600;

export function createMember(id: string, role: Role, host: boolean, now: number, random: RandomSource): Member {
  return {
    id,
    role,
    host,
    x: 0,
    y: 0,
    laneY: 0,
    face: 1,
    task: null,
    until: 0,
    target: null,
    speed: 18,
    walked: 0,
    stage: '',
    carrying: false,
    slot: -1,
    partner: null,
    jump: null,
    emote: null,
    spokeIn: -1,
    blinkAt: now + randomBetween(random, 800, 4000),
    look: null,
    gaze: null,
    dodgeAt: -Infinity,
    armsUntil: 0,
    arms: 'down',
  };
}

export function createWorld(
  geometry: SceneGeometry,
  layout: SceneLayout,
  random: RandomSource,
  now: number,
): World {
  const crew = CREW.map(([id, role]) => createMember(id, role, false, now, random));
  const host = createMember(HOST_ID, 'wanderer', true, now, random);
  return {
    geometry,
    layout,
    random,
    crew,
    host,
    slots: [0, 1, 2, 3, 4, 5].map((i) => ({ state: i < 2 ? 'box' : 'empty', at: 0 })),
    stack: 1,
    claimed: 0,
    parcels: [],
    nextDrop: now + FIRST_DROP_MS,
    nextInstall: now + FIRST_INSTALL_MS,
    lastInstall: -Infinity,
    lines: [[3, 2, 4], [2, 5], [4]],
    lastTyping: -Infinity,
    bird: null,
    nextBird: now + FIRST_BIRD_MS,
    shooting: null,
    nextShooting: now + FIRST_SHOOTING_MS,
    marks: [],
    nextMark: 0,
    pointer: { x: 0, y: 0, inside: false },
    attentionUntil: 0,
    lastTyped: -Infinity,
    turn: 0,
    later: [],
    still: false,
  };
}

export function memberById(world: World, id: string): Member | undefined {
  return id === world.host.id ? world.host : world.crew.find((member) => member.id === id);
}

export function sleeperOf(world: World): Member | undefined {
  return world.crew.find((member) => member.role === 'sleeper');
}

export function typistOf(world: World): Member | undefined {
  return world.crew.find((member) => member.role === 'typist');
}

/** Runs `run` once `delay` milliseconds have passed on the scene's clock. */
export function runLater(world: World, now: number, delay: number, run: (now: number) => void): void {
  world.later.push({ at: now + delay, run });
  world.later.sort((a, b) => a.at - b.at);
}
