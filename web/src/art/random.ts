// Seeded random numbers for the drawings that must look the same on every run (the entry hero,
// the splash, the companion): the published Mulberry32 generator and two small helpers.

/** A source of numbers in [0, 1). */
export type RandomSource = () => number;

/** Mulberry32: a 32-bit state that starts at the seed (taken as unsigned). */
export function seededRandom(seed: number): RandomSource {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let z = state;
    z = Math.imul(z ^ (z >>> 15), z | 1);
    z ^= z + Math.imul(z ^ (z >>> 7), z | 61);
    return ((z ^ (z >>> 14)) >>> 0) / 4294967296;
  };
}

/** A number between `a` and `b`, drawn from `random`. */
export function randomBetween(random: RandomSource, a: number, b: number): number {
  return a + (b - a) * random();
}

/** One entry of `list`, drawn from `random`; `list` must not be empty. */
export function randomPick<T>(random: RandomSource, list: readonly T[]): T {
  return list[Math.floor(random() * list.length) % list.length] as T;
}
