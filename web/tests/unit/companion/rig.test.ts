// The puppet rig: its measures and parts from a sprite, the rasterized rest pose, squash, width,
// eyes that stay on the body, faces without a mouth, and how a left-facing figure is drawn.
import { describe, expect, it } from 'vitest';
import { NO_MIRROR, buildRig, orientPose, rasterBounds, rasterizePose, rigFor } from '../../../src/companion/rig';
import { restPuppetPose, type PuppetPose } from '../../../src/companion/puppet-pose';

const COLORS = { B: '#c08040', E: '#101010', L: '#603010', M: '#603010', A: '#a06030', R: '#a06030', K: '#ffffff' };

function pose(change: Partial<PuppetPose> = {}): PuppetPose {
  return { ...restPuppetPose(), ...change };
}

function occupied(raster: Uint8Array): string {
  return [...raster].map((index) => (index === 0 ? '.' : '#')).join('');
}

describe('building a rig', () => {
  it('makes claude four rig pixels tall per sprite row, with a mouth and blush', () => {
    const rig = rigFor('claude');
    expect(rig.rows).toBe(5 * 4);
    expect(rig.cols % 2).toBe(0);
    expect(rig.W).toBe(rig.cols + 12);
    expect(rig.H).toBe(rig.rows + 11);
    expect([rig.ax, rig.ay]).toEqual([rig.W / 2, 8 + rig.rows]);
    expect(rig.legTop).toBe(16);
    expect(rig.legH).toBe(4);
    expect(rig.eyes).toHaveLength(2);
    expect(rig.mouth).not.toBeNull();
    expect(rig.blush).toHaveLength(8);
    expect(rig.palette[0]).toBe('');
    expect(rigFor('claude')).toBe(rig);
  });

  it.each([
    ['one eye', ['BBBBBBBB', 'BBBEBBBB', 'BBBBBBBB', 'BBBBBBBB', '.L....M.']],
    ['three eyes', ['BBBBBBBBBBBB', 'BEBBBEBBBBEB', 'BBBBBBBBBBBB', 'BBBBBBBBBBBB', '.L........M.']],
    ['eyes of unequal width', ['BBBBBBBBBB', 'BEBBBBBEEB', 'BBBBBBBBBB', 'BBBBBBBBBB', '.L......M.']],
  ])('gives %s no mouth and no blush, and a smile draws nothing', (_name, rows) => {
    const rig = buildRig('test', rows, COLORS);
    expect(rig.mouth).toBeNull();
    expect(rig.blush).toBeNull();
    expect(rasterizePose(rig, pose({ mouth: 'smile', blush: true }))).toEqual(rasterizePose(rig, pose()));
  });

  it('has no leg band without L or M, and takes the arm lift from the leg band', () => {
    const rig = buildRig('legless', ['BBBBBBBB', 'BEBBBBEB', 'BBBBBBBB', 'BBBBBBBB'], { B: '#888888', E: '#000000' });
    expect(rig.legH).toBe(0);
    expect(rig.legs).toEqual([[], []]);
    expect(rig.arms).toEqual([[], []]);
    expect(rig.armColor).toEqual([rig.legColor, rig.legColor]);
    expect(rig.armLift).toBe(Math.min(7, Math.max(3, rig.legTop - rig.eyeTop + 2)));
    const withLegs = rasterizePose(rig, pose({ legs: [{ dx: 1, dy: 2 }, { dx: -1, dy: 2 }] }));
    expect(withLegs).toEqual(rasterizePose(rig, pose()));
  });

  it('paints an eye cell with its most frequent neighbour in the body', () => {
    const rig = buildRig('test', ['KKKB', 'KEKB', 'KKKB'], COLORS);
    const under = rig.body[2 * rig.cols + 2];
    expect(rig.palette[under ?? 0]).toBe(COLORS.K);
  });
});

describe('rasterizing', () => {
  const rig = rigFor('claude');

  it('draws the rest pose as the sprite, offset into the free border', () => {
    const raster = rasterizePose(rig, pose());
    for (let y = 0; y < rig.legTop; y += 1) {
      for (let x = 0; x < rig.cols; x += 1) {
        const index = rig.body[y * rig.cols + x] ?? 0;
        if (index !== 0) expect(raster[(8 + y) * rig.W + 6 + x], `${x},${y}`).not.toBe(0);
      }
    }
    expect(rasterBounds(rig, raster)?.[3]).toBe(8 + rig.rows - 1);
  });

  it('reuses the buffer it is given', () => {
    const buffer = new Uint8Array(rig.W * rig.H).fill(9);
    expect(rasterizePose(rig, pose(), buffer)).toBe(buffer);
    expect(buffer).toEqual(rasterizePose(rig, pose()));
  });

  it('squashes from the top and keeps the bottom on the ground', () => {
    const [, restTop, , restBottom] = rasterBounds(rig, rasterizePose(rig, pose())) ?? [];
    const [, top, , bottom] = rasterBounds(rig, rasterizePose(rig, pose({ sq: 2 }))) ?? [];
    expect([top, bottom]).toEqual([(restTop ?? 0) + 2, restBottom]);
    const [, tallTop] = rasterBounds(rig, rasterizePose(rig, pose({ sq: -2 }))) ?? [];
    expect(tallTop).toBe((restTop ?? 0) - 2);
  });

  it.each([
    ['sw', rig.widthCols.length],
    ['sw', -rig.widthCols.length],
    ['sq', rig.squashRows.length],
    ['sq', -rig.squashRows.length],
  ] as const)('bounds %s at %d', (field, limit) => {
    const atLimit = rasterizePose(rig, pose({ [field]: limit }));
    expect(rasterizePose(rig, pose({ [field]: limit * 10 }))).toEqual(atLimit);
  });

  it('widens by doubling columns', () => {
    const [restLeft, , restRight] = rasterBounds(rig, rasterizePose(rig, pose())) ?? [];
    const [left, , right] = rasterBounds(rig, rasterizePose(rig, pose({ sw: 4 }))) ?? [];
    expect((right ?? 0) - (left ?? 0)).toBe((restRight ?? 0) - (restLeft ?? 0) + 4);
  });

  it.each([-1, 1])('never draws eyes outside the body (look %d)', (ex) => {
    const edge = buildRig('edge', ['BBBBE', 'BBBBB', 'L..M.'], COLORS);
    for (const eyes of ['open', 'wide', 'closed', 'happy', 'sad', 'dizzy'] as const) {
      const looking = rasterizePose(edge, pose({ eyes, ex, ey: -1 }));
      expect(occupied(looking), eyes).toBe(occupied(rasterizePose(edge, pose({ eyes: 'closed' }))));
    }
  });

  it.each([
    ['open', 8],
    ['wide', 10],
    ['closed', 2],
    ['happy', 2],
    ['sad', 3],
    ['dizzy', 2],
  ] as const)('draws %s eyes with %d pixels of each eye colour on claude', (eyes, pixelsPerEye) => {
    const raster = rasterizePose(rig, pose({ eyes }));
    expect([...raster].filter((index) => index === rig.eyeColor)).toHaveLength(2 * pixelsPerEye);
  });

  it('draws a smile and blush in their colours', () => {
    const raster = rasterizePose(rig, pose({ mouth: 'smile', blush: true }));
    expect([...raster].filter((index) => index === rig.blushColor)).toHaveLength(4);
    const eyeInk = [...raster].filter((index) => index === rig.eyeColor).length;
    expect(eyeInk - [...rasterizePose(rig, pose())].filter((index) => index === rig.eyeColor).length).toBe(4);
  });
});

describe('orienting a pose', () => {
  const moved = pose({
    bx: 2,
    lean: 1,
    ex: 1,
    legs: [
      { dx: 1, dy: 0 },
      { dx: -2, dy: -1 },
    ],
    arms: [
      { dx: 1, dy: -3 },
      { dx: 0, dy: 1 },
    ],
  });

  it('draws a right-facing pose as it is', () => {
    expect(orientPose(moved, 1, true)).toEqual({ pose: moved, mirror: false });
  });

  it('mirrors the raster of a figure that may be mirrored and turns its look', () => {
    const { pose: drawn, mirror } = orientPose(moved, -1, !NO_MIRROR.has('claude'));
    expect(mirror).toBe(true);
    expect(drawn).toEqual({ ...moved, ex: -1 });
  });

  it('keeps a left-facing codex drawn as it is while legs, arms, lean and shift mirror', () => {
    const { pose: drawn, mirror } = orientPose(moved, -1, !NO_MIRROR.has('codex'));
    expect(mirror).toBe(false);
    expect(drawn).toEqual({
      ...moved,
      bx: -2,
      lean: -1,
      legs: [
        { dx: -1, dy: 0 },
        { dx: 2, dy: -1 },
      ],
      arms: [
        { dx: 0, dy: 1 },
        { dx: -1, dy: -3 },
      ],
    });
  });
});
