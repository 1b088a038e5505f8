// The seeded generator against Mulberry32 as published: a second implementation below, written
// from the algorithm's description in 64-bit integer arithmetic, and its first values pinned.
import { describe, expect, it } from 'vitest';
import { randomBetween, randomPick, seededRandom } from '../../../src/art';

const MASK = 0xffffffffn;

/** Mulberry32 from its description, every step taken modulo 2^32 with BigInt. */
function reference(seed: number): () => number {
  let state = BigInt(seed >>> 0);
  return () => {
    state = (state + 0x6d2b79f5n) & MASK;
    let z = state;
    z = ((z ^ (z >> 15n)) * (z | 1n)) & MASK;
    const t = ((z ^ (z >> 7n)) * (z | 61n)) & MASK;
    z ^= (z + t) & MASK;
    return Number(z ^ (z >> 14n)) / 4294967296;
  };
}

describe('seededRandom', () => {
  it.each([
    [7, [0.011704753153026104, 0.06195825757458806, 0.97690763277933, 0.6990287057124078]],
    [328172, [0.5085164534393698, 0.41216025268658996, 0.2744535075034946, 0.4043697826564312]],
  ])('starts seed %s with the published values', (seed, first) => {
    const random = seededRandom(seed);
    expect(first.map(() => random())).toEqual(first);
  });

  it.each([0, 1, 7, 328172, 20261120, 0xffffffff, -1, 2 ** 40 + 5])('follows the reference for seed %s', (seed) => {
    const random = seededRandom(seed);
    const expected = reference(seed);
    for (let i = 0; i < 500; i += 1) expect(random()).toBe(expected());
  });

  it('stays within [0, 1) and two generators of one seed agree', () => {
    const a = seededRandom(42);
    const b = seededRandom(42);
    for (let i = 0; i < 2000; i += 1) {
      const value = a();
      expect(value).toBeGreaterThanOrEqual(0);
      expect(value).toBeLessThan(1);
      expect(b()).toBe(value);
    }
  });
});

describe('randomBetween and randomPick', () => {
  const fixed = (value: number) => () => value;

  it.each([
    [0, 10, 20, 10],
    [0.5, 10, 20, 15],
    [0.25, -3, 3, -1.5],
    [0.999, 4, 4, 4],
  ])('with a draw of %s between %s and %s gives %s', (draw, a, b, value) => {
    expect(randomBetween(fixed(draw), a, b)).toBeCloseTo(value, 10);
  });

  it.each([
    [0, 'a'],
    [0.34, 'b'],
    [0.99, 'c'],
  ])('picks by the draw %s: %s', (draw, pick) => {
    expect(randomPick(fixed(draw), ['a', 'b', 'c'])).toBe(pick);
  });
});
