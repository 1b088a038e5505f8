// Draws one frame of the scene from the world: the sky with its sun or moon, stars, clouds and
// bird, the skyline, the furniture canvas, the blinking rack, the shelf, the pad and its parcels,
// the terminal, the steaming mug and the figures from back to front.
import type { Pose } from '../posed-frame';
import { posedFrame } from '../posed-frame';
import { spriteGrid } from '../sprite-grid';
import { memberPose } from './member-pose';
import { SKYLINE_HEIGHT } from './background';
import type { ScenePainter } from './scene-painter';
import {
  BOX_GLYPH,
  BOX_OUTLINE_GLYPH,
  EMOTE_GLYPHS,
  FOLDED_PARACHUTE_GLYPH,
  PARACHUTE_GLYPH,
  SLEEP_MARK_GLYPH,
} from './scene-glyphs';
import type { SceneColorName } from './palette';
import { type Member, type World, sleeperOf } from './world-state';

/** Gives the canvas of a sprite in a pose; the scene asks once per figure per frame. */
export type FrameSource = (id: string, pose: Pose) => CanvasImageSource;

export interface SceneCanvases {
  sky: CanvasImageSource;
  background: CanvasImageSource;
  skyline: CanvasImageSource;
}

const mod = (value: number, by: number) => ((value % by) + by) % by;

function disc(paint: ScenePainter, name: SceneColorName, cx: number, cy: number, r: number): void {
  for (let dy = -r; dy < r; dy += 1) {
    const half = Math.round(Math.sqrt(r * r - (dy + 0.5) * (dy + 0.5)));
    paint.rect(name, cx - half, cy + dy, 2 * half, 1);
  }
}

function drawSky(paint: ScenePainter, world: World, sky: CanvasImageSource, now: number, parallax: number): void {
  const { w, h } = world.geometry;
  paint.image(sky, 0, 0);

  if (paint.shows('star')) {
    const shift = Math.round(-parallax * 3);
    for (const star of world.layout.stars) {
      const bright = mod(now + star.phase, star.period) < 0.82 * star.period;
      const x = star.x + shift;
      paint.rect('star', x, star.y, 1, 1, bright ? 1 : 0.35);
      if (star.big && bright) {
        paint.rect('star', x - 1, star.y, 3, 1, 0.7);
        paint.rect('star', x, star.y - 1, 1, 3, 0.7);
      }
    }
    const shooting = world.shooting;
    if (shooting && now - shooting.at >= 0 && now - shooting.at < 420) {
      const k = Math.floor((now - shooting.at) / 35);
      for (let i = 0; i < 5; i += 1) {
        paint.rect('star', shooting.x - 3 * k + 2 * i, shooting.y + 2 * k - Math.floor(1.3 * i), 1, 1, 1 - 0.18 * i);
      }
    }
  }

  const cx = Math.round(w * 0.555 - 2 * parallax);
  const cy = Math.round(h * 0.12);
  if (paint.shows('sun')) {
    disc(paint, 'sun', cx, cy, 7);
    disc(paint, 'sun-2', cx, cy, 5);
    if (Math.floor(now / 700) % 2 === 0) {
      for (const [dx, dy] of [[0, -10], [0, 9], [-10, 0], [9, 0]] as const) paint.rect('sun', cx + dx, cy + dy, 1, 1);
    } else {
      for (const [dx, dy] of [[-8, -8], [7, -8], [-8, 7], [7, 7]] as const) paint.rect('sun', cx + dx, cy + dy, 2, 2);
    }
  }
  if (paint.shows('moon')) {
    disc(paint, 'moon', cx, cy, 7);
    paint.rect('crater', cx - 3, cy - 2, 2, 2);
    paint.rect('crater', cx + 2, cy + 2, 3, 2);
    paint.rect('crater', cx - 1, cy + 3, 1, 1);
  }

  if (paint.shows('cloud')) {
    for (const cloud of world.layout.clouds) {
      const x = Math.round(cloud.x - 4 * parallax);
      const [s0, s1, s2] = cloud.shape;
      paint.rect('cloud', x + 3, cloud.y, cloud.width - 6 - s0, 1);
      paint.rect('cloud', x + 1, cloud.y + 1, cloud.width - 2, 1);
      paint.rect('cloud', x, cloud.y + 2, cloud.width, 1);
      paint.rect('cloud-2', x + 1, cloud.y + 3, cloud.width - 2, 1);
      paint.rect('cloud', x + 2 + s1, cloud.y - 1, 4 + s2, 1);
    }
    const bird = world.bird;
    if (bird && bird.x < w + 6) {
      const flap = Math.floor(now / 160) % 2;
      const x = Math.round(bird.x);
      paint.rect('bird', x, bird.y + flap, 1, 1);
      paint.rect('bird', x + 1, bird.y + 1, 1, 1);
      paint.rect('bird', x + 2, bird.y + flap, 1, 1);
    }
  }
}

function drawSkyline(paint: ScenePainter, world: World, skyline: CanvasImageSource, now: number, parallax: number): void {
  const { f } = world.geometry;
  const left = Math.round(-2 * parallax) - 4;
  const top = f - SKYLINE_HEIGHT;
  paint.image(skyline, left, top);
  if (!paint.shows('window')) return;
  const tick = Math.floor(now / 2600);
  for (const building of world.layout.skyline) {
    const x = left + building.x + 4;
    const y = top + SKYLINE_HEIGHT - building.height;
    for (const [wx, wy] of building.windows) {
      if (mod(building.x * 31 + wx * 7 + wy * 13 + tick, 9) > 1) paint.rect('window', x + wx, y + wy, 1, 1);
    }
  }
}

function drawRackLights(paint: ScenePainter, world: World, now: number): void {
  const { f, anchors } = world.geometry;
  const installing = now - world.lastInstall < 640;
  for (let s = 0; s < 2; s += 1) {
    for (let i = 0; i < 3; i += 1) {
      const x = anchors.rack + 3;
      const y = f - 24 + 13 * s + 4 * i;
      if (installing) paint.rect('led-ok', x, y, 1, 1);
      else if (Math.floor(now / (380 + 170 * i + 90 * s)) % 3 !== 0) paint.rect(i === 2 ? 'led-alert' : 'led', x, y, 1, 1);
      else paint.rect('light', x, y, 1, 1);
    }
  }
  paint.rect(Math.floor(now / 900) % 2 === 0 ? 'led-alert' : 'light', anchors.rack + 11, f - 33, 1, 1);
}

function drawShelf(paint: ScenePainter, world: World, now: number): void {
  const { f, anchors } = world.geometry;
  world.slots.forEach((slot, i) => {
    const x = anchors.shelf + 1 + (i % 3) * 8;
    const y = i < 3 ? f - 18 : f - 29;
    if (slot.state === 'box') {
      paint.glyph(BOX_GLYPH, x, y);
    } else if (slot.state === 'install') {
      const phase = Math.floor((now - slot.at) / 130);
      if (phase === 0) paint.glyph(BOX_GLYPH, x, y);
      else if (phase === 1) paint.glyph(BOX_OUTLINE_GLYPH, x, y);
      else if (phase === 2 || phase === 3) {
        paint.rect('led-ok', x + 3, y + 2 - phase, 1, 1);
        paint.rect('led-ok', x + 1, y + 3, 1, 1);
        paint.rect('led-ok', x + 5, y + 1, 1, 1);
      }
    }
  });
}

function drawPad(paint: ScenePainter, world: World, now: number): void {
  const { f, anchors } = world.geometry;
  for (let k = 0; k < world.stack; k += 1) paint.glyph(BOX_GLYPH, anchors.pad - 3, f - 2 - 6 * (k + 1));
  for (const parcel of world.parcels) {
    const falling = parcel.landed === null;
    const sway = falling ? Math.floor(now / 420) % 2 : 0;
    const y = Math.round(parcel.y);
    if (falling || now - (parcel.landed ?? now) < 200) paint.glyph(PARACHUTE_GLYPH, parcel.x - 4 + sway, y - 12);
    else paint.glyph(FOLDED_PARACHUTE_GLYPH, parcel.x - 4, y - 2);
    paint.glyph(BOX_GLYPH, parcel.x - 3 + sway, y - 6);
  }
}

function drawTerminal(paint: ScenePainter, world: World, now: number): void {
  const { f, anchors } = world.geometry;
  const { desk } = anchors;
  paint.rect('screen', desk + 3, f - 19, 14, 8);
  world.lines.forEach((line, i) => {
    let x = desk + 4;
    for (const word of line) {
      paint.rect('code', x, f - 18 + 2 * i, word, 1, 0.9);
      x += word + 1;
    }
  });
  if (Math.floor(now / 530) % 2 === 0 && world.lines.length > 0) {
    const last = world.lines[world.lines.length - 1] ?? [];
    const length = last.reduce((sum, word) => sum + word + 1, 0);
    paint.rect('paper', desk + 4 + Math.min(11, length), f - 18 + 2 * (world.lines.length - 1), 1, 1);
  }
}

function drawSteam(paint: ScenePainter, world: World, now: number): void {
  const { f, anchors } = world.geometry;
  for (let i = 0; i < 3; i += 1) {
    const t = mod(now / 320 + 1.3 * i, 4);
    paint.rect('light', anchors.desk + 21 + mod(Math.floor(t) + i, 2), f - 20 - Math.floor(t), 1, 1, 1 - t / 4);
  }
}

function drawMember(paint: ScenePainter, member: Member, now: number, frames: FrameSource): void {
  const grid = spriteGrid(member.id);
  const { pose, up } = memberPose(member, now);
  const x = Math.round(member.x);
  const y = Math.round(member.y);
  paint.image(frames(member.id, pose), x - 1 - Math.floor(grid.w / 2), y - grid.h - 4 - up);
  const walkingLift = pose.step === 1 || pose.step === 3 ? 1 : 0;
  const top = y - grid.h - up - (walkingLift + pose.lift - (pose.crouch ? 1 : 0));
  if (member.carrying) paint.glyph(BOX_GLYPH, x - 3, top - 6);
  if (member.emote) {
    const bx = x - 4 + 3 * member.face;
    const by = top - (member.carrying ? 16 : 10);
    paint.rect('emote', bx + 1, by, 7, 7);
    paint.rect('emote', bx, by + 1, 9, 5);
    paint.rect('emote', bx + 2, by + 7, 2, 1);
    paint.rect('emote', bx + 2, by + 8, 1, 1);
    paint.glyph(EMOTE_GLYPHS[member.emote.glyph], bx + 2, by + 1);
  }
}

function drawFigures(paint: ScenePainter, world: World, now: number, frames: FrameSource): void {
  const { f, anchors, card } = world.geometry;
  const { bag } = anchors;
  const sleeper = sleeperOf(world);
  if (sleeper) drawMember(paint, sleeper, now, frames);
  paint.rect('bag', bag, f - 4, 22, 4);
  paint.rect('bag', bag + 1, f - 5, 20, 1);
  paint.rect('bag-2', bag + 3, f - 3, 6, 1);
  const others = world.crew.filter((member) => member !== sleeper).sort((a, b) => a.y - b.y);
  for (const member of others) drawMember(paint, member, now, frames);
  for (const mark of world.marks) {
    const k = Math.floor((now - mark.at) / 300);
    paint.glyph(SLEEP_MARK_GLYPH, mark.x + mod(k, 2), mark.y - 2 * k);
  }
  if (card.right > 0) drawMember(paint, world.host, now, frames);
}

/**
 * Draws the whole scene for `now`. The parallax follows the pointer while it is in the window.
 */
export function drawScene(
  paint: ScenePainter,
  world: World,
  canvases: SceneCanvases,
  now: number,
  frames: FrameSource = posedFrame,
): void {
  const { w, h } = world.geometry;
  if (w <= 0 || h <= 0) return;
  const parallax = world.pointer.inside ? world.pointer.x / w - 0.5 : 0;
  drawSky(paint, world, canvases.sky, now, parallax);
  drawSkyline(paint, world, canvases.skyline, now, parallax);
  paint.image(canvases.background, 0, 0);
  drawRackLights(paint, world, now);
  drawShelf(paint, world, now);
  drawPad(paint, world, now);
  drawTerminal(paint, world, now);
  drawSteam(paint, world, now);
  drawFigures(paint, world, now, frames);
}
