// The animated splash's scene: the falling blocks that form the wordmark, the walking crew, the
// segmented track and the squares of the exit, set up once for a window size and drawn for any
// time. Set-up draws its random numbers in a fixed order, so one size always gives one picture.
import { posedFrame, restPose, seededRandom, type Pose, type RandomSource } from '../../art';
import mark from '../../art/data/wordmark.json';
import { SPLASH_SEED, SPLASH_TIMES as T, FOREGROUND_FADE_MS, easeOutCubic } from './splash-timeline';

export interface SplashColors {
  surface: string;
  accent: string;
  ink: string;
  border: string;
}

/** Where the wordmark lies, in CSS pixels. */
export interface MarkBox {
  left: number;
  top: number;
  width: number;
  height: number;
}

interface Block {
  x: number;
  y: number;
  accent: boolean;
  delay: number;
  fall: number;
  drop: number;
}

interface CrewMember {
  id: string;
  index: number;
  start: number;
  target: number;
  begin: number;
  arrival: number;
  fromRight: boolean;
}

interface ExitCell {
  x: number;
  y: number;
  delay: number;
}

export const CREW_IDS = ['claude', 'gemini', 'cursor', 'codex', 'amp'] as const;
const TRACK_SEGMENTS = 30;
const MARK_WIDTH = 328;

/** What a frame needs besides the time: the frame's readiness and the exit's start, if any. */
export interface FrameState {
  ready: boolean;
  exitStart: number | null;
}

/** A source of posed figure canvases; the sprite renderer's by default. */
export type FigureFrames = (id: string, pose: Pose) => HTMLCanvasElement;

export class SplashScene {
  readonly width: number;
  readonly height: number;
  /** Length of the exit, from its start until the last square is gone. */
  readonly exitLength: number;
  private readonly blocks: Block[];
  private readonly blockSize: number;
  private readonly crew: CrewMember[];
  private readonly exitCells: ExitCell[];
  private readonly cell: number;
  private readonly K: number;
  private readonly baseline: number;
  private readonly trackLeft: number;

  constructor(
    private readonly context: CanvasRenderingContext2D,
    size: { width: number; height: number; scale: number },
    box: MarkBox,
    private readonly colors: SplashColors,
    private readonly frames: FigureFrames = posedFrame,
  ) {
    const scale = size.scale;
    this.width = Math.round(size.width * scale);
    this.height = Math.round(size.height * scale);
    const random = seededRandom(SPLASH_SEED);
    const boxWidth = box.width * scale;
    this.blockSize = Math.max(3, Math.round(boxWidth / 66));
    this.blocks = sampleBlocks(box, scale, this.blockSize, this.height, random);
    const K = Math.max(2, Math.round(4 * scale));
    this.K = K;
    const centre = this.width / 2;
    this.baseline = Math.round((box.top + box.height) * scale + 22 * K);
    const trackWidth = TRACK_SEGMENTS * 3 * K + (TRACK_SEGMENTS - 1) * K;
    this.trackLeft = Math.round((box.left + box.width / 2) * scale - trackWidth / 2);
    this.crew = crewMembers(centre, this.width, 21 * K);
    this.cell = 8 * K;
    this.exitCells = exitCells(this.width, this.height, this.cell, random);
    this.exitLength = this.exitCells.reduce((most, cell) => Math.max(most, cell.delay), 0) + 170;
  }

  /** Paints the app surface over the whole canvas. */
  clear(): void {
    this.context.fillStyle = this.colors.surface;
    this.context.fillRect(0, 0, this.width, this.height);
  }

  /** Draws the scene at `t` ms since the first frame. */
  draw(t: number, state: FrameState): void {
    const context = this.context;
    context.globalAlpha = 1;
    const leaving = state.exitStart !== null;
    const sinceExit = state.exitStart === null ? 0 : t - state.exitStart;
    if (leaving) this.drawExitCells(sinceExit);
    else this.clear();
    const alpha = leaving ? 1 - sinceExit / FOREGROUND_FADE_MS : 1;
    if (alpha <= 0) return;
    this.drawBlocks(t, alpha);
    this.drawTrack(t, alpha, state);
    this.drawCrew(t, alpha, leaving);
    context.globalAlpha = 1;
  }

  private drawExitCells(sinceExit: number): void {
    const context = this.context;
    const { cell, K } = this;
    context.clearRect(0, 0, this.width, this.height);
    context.fillStyle = this.colors.surface;
    for (const square of this.exitCells) {
      const d = sinceExit - square.delay - 80;
      if (d >= 90) continue;
      const side = d < 0 ? cell : Math.max(K, Math.round((cell * (d < 45 ? 2 / 3 : 1 / 3)) / K) * K);
      const inset = (cell - side) / 2;
      context.fillRect(square.x + inset, square.y + inset, side, side);
    }
  }

  private drawBlocks(t: number, alpha: number): void {
    if (t >= T.resolve + T.resolveLength) return;
    const context = this.context;
    const N = this.blockSize;
    const overall = t < T.resolve ? 1 : 1 - (t - T.resolve) / T.resolveLength;
    const drawn = N <= 4 ? N : N - 1;
    const half = N / 2;
    for (const block of this.blocks) {
      if (t < block.delay) continue;
      const p = Math.min(1, (t - block.delay) / block.fall);
      let y = block.y - block.drop * (1 - p * p);
      const landedFor = t - block.delay - block.fall;
      if (landedFor >= 0 && landedFor < 70) y -= half;
      y = Math.round(y / half) * half;
      context.globalAlpha = alpha * overall * Math.min(1, p * 3);
      context.fillStyle = block.accent ? this.colors.accent : this.colors.ink;
      context.fillRect(block.x, y, drawn, drawn);
    }
  }

  private drawTrack(t: number, alpha: number, state: FrameState): void {
    const from = T.trackStart - T.trackFadeIn;
    if (t < from) return;
    const context = this.context;
    const K = this.K;
    const leaving = state.exitStart !== null;
    const progress = (t - T.trackStart) / (T.trackEnd - T.trackStart);
    const filled = leaving
      ? TRACK_SEGMENTS
      : Math.floor(TRACK_SEGMENTS * easeOutCubic(progress) * (state.ready ? 1 : 0.86));
    let lit = -1;
    const unfilled = TRACK_SEGMENTS - filled;
    if (!leaving && t > T.hold && unfilled > 0) lit = filled + (Math.floor((t - T.hold) / 90) % unfilled);
    context.globalAlpha = alpha * Math.min(1, (t - from) / T.trackFadeIn);
    for (let segment = 0; segment < TRACK_SEGMENTS; segment += 1) {
      context.fillStyle = segment < filled || segment === lit ? this.colors.accent : this.colors.border;
      context.fillRect(this.trackLeft + segment * 4 * K, this.baseline, 3 * K, K);
    }
  }

  private drawCrew(t: number, alpha: number, leaving: boolean): void {
    const context = this.context;
    context.imageSmoothingEnabled = false;
    context.globalAlpha = alpha;
    for (const member of this.crew) {
      if (t < member.begin) continue;
      const { pose, up } = memberPose(member, t, leaving);
      const x = member.start + (member.target - member.start) * easeOutCubic(progressOf(member, t));
      const frame = this.frames(member.id, pose);
      const w = frame.width * this.K;
      const h = frame.height * this.K;
      context.drawImage(frame, Math.round(x - w / 2), this.baseline - h - up * this.K, w, h);
    }
  }
}

function progressOf(member: CrewMember, t: number): number {
  return Math.min(1, (t - member.begin) / (member.arrival - member.begin));
}

const FIRST_HOP = [0, 2, 3, 3, 2, 0];
const HOLD_HOP = [0, 2, 2, 0];

/** A crew member's pose and lift (in sprite pixels) at `t`. */
function memberPose(member: CrewMember, t: number, leaving: boolean): { pose: Pose; up: number } {
  const pose: Pose = { ...restPose, flip: member.fromRight };
  const p = progressOf(member, t);
  if (p < 0.97) {
    const period = p >= 0.7 ? 110 : 60;
    const step = Math.floor((t - member.begin) / period) % 4;
    pose.step = step;
    pose.arms = step === 0 ? 'swingA' : step === 2 ? 'swingB' : 'down';
    return { pose, up: 0 };
  }
  if (t < T.blink + 300) pose.lookY = -1;
  const holding = !leaving && t > T.hold;
  if (holding) {
    const sinceHold = t - T.hold;
    const turn = Math.floor(sinceHold / 1400) % CREW_IDS.length;
    if (turn === member.index && sinceHold % 1400 < 70) pose.eyes = 'shut';
  }
  const hopStart = T.trackEnd + member.index * 70;
  const firstFrame = Math.floor((t - hopStart) / 48);
  if (t >= hopStart && firstFrame < FIRST_HOP.length) {
    const up = FIRST_HOP[firstFrame] ?? 0;
    pose.crouch = up === 0;
    pose.arms = firstFrame % 2 === 0 ? 'cheerA' : 'cheerB';
    return { pose, up };
  }
  if (holding) {
    const sinceHold = t - T.hold;
    const turn = Math.floor(sinceHold / 1600) % CREW_IDS.length;
    const frame = Math.floor((sinceHold % 1600) / 60);
    if (turn === member.index && frame < HOLD_HOP.length) {
      const up = HOLD_HOP[frame] ?? 0;
      pose.crouch = up === 0;
      return { pose, up };
    }
  }
  return { pose, up: 0 };
}

type FillRule = 'evenodd' | 'nonzero';

/** Draws the wordmark's groups into an off-screen canvas and turns its covered cells into blocks. */
function sampleBlocks(box: MarkBox, scale: number, N: number, canvasHeight: number, random: RandomSource): Block[] {
  if (typeof Path2D === 'undefined' || box.width <= 0) return [];
  const boxWidth = box.width * scale;
  const boxHeight = box.height * scale;
  const k = boxWidth / MARK_WIDTH;
  const canvas = document.createElement('canvas');
  canvas.width = Math.ceil(boxWidth + N);
  canvas.height = Math.ceil(boxHeight + N);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  if (!context) return [];
  context.setTransform(k, 0, 0, k, 0, 0);
  context.fillStyle = '#ff0000';
  for (const square of mark.accent.squares) context.fillRect(square.x, square.y, square.width, square.height);
  for (const letter of mark.accent.letters) {
    context.fill(new Path2D(letter.d), ((letter as { fillRule?: FillRule }).fillRule ?? 'nonzero'));
  }
  context.fillStyle = '#0000ff';
  for (const d of mark.ink.word) context.fill(new Path2D(d));
  context.setTransform(1, 0, 0, 1, 0, 0);
  const pixels = context.getImageData(0, 0, canvas.width, canvas.height);
  const width = canvas.width;
  const columns = Math.floor(width / N);
  const rows = Math.floor(canvas.height / N);
  // The samples are read; the off-screen canvas's pixels go back at once.
  canvas.width = 0;
  canvas.height = 0;
  const blocks: Block[] = [];
  const left = box.left * scale;
  const top = box.top * scale;
  for (let row = 0; row < rows; row += 1) {
    for (let column = 0; column < columns; column += 1) {
      const px = Math.floor(column * N + N / 2);
      const py = Math.floor(row * N + N / 2);
      const at = (py * width + px) * 4;
      if ((pixels.data[at + 3] ?? 0) < 110) continue;
      const red = pixels.data[at] ?? 0;
      const blue = pixels.data[at + 2] ?? 0;
      blocks.push({
        x: Math.round(left + column * N),
        y: Math.round(top + row * N),
        accent: red >= blue,
        delay: T.rainStart + (column / columns) * T.rainSpread + random() * 170,
        fall: T.fall * (0.82 + random() * 0.36),
        drop: (0.28 + random() * 0.4) * canvasHeight,
      });
    }
  }
  return blocks;
}

function crewMembers(centre: number, width: number, M: number): CrewMember[] {
  return CREW_IDS.map((id, index) => {
    const fromRight = index >= 2;
    const start = fromRight ? width + M * (1.2 + (index - 2) * 0.9) : -M * (1.2 + (1 - index) * 0.9);
    const begin = T.crewStart + (fromRight ? index - 2 : 1 - index) * 110 + (fromRight ? 150 : 0);
    const arrival = T.crewArrive - (fromRight ? 40 : 0) + (index % 2 === 1 ? 60 : 0);
    return { id, index, start, target: centre + (index - 2) * M, begin, arrival, fromRight };
  });
}

function exitCells(width: number, height: number, cell: number, random: RandomSource): ExitCell[] {
  const columns = Math.ceil(width / cell);
  const rows = Math.ceil(height / cell);
  const cx = width / 2;
  const cy = height / 2;
  const distances: number[] = [];
  for (let row = 0; row < rows; row += 1) {
    for (let column = 0; column < columns; column += 1) {
      distances.push(Math.hypot(column * cell + cell / 2 - cx, row * cell + cell / 2 - cy));
    }
  }
  const largest = Math.max(1, ...distances);
  return distances.map((distance, at) => ({
    x: (at % columns) * cell,
    y: Math.floor(at / columns) * cell,
    delay: Math.round((distance / largest) * 300 + random() * 80),
  }));
}
