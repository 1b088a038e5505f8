// The companion's behaviour on seeded runs stepped at 60 updates a second: throws and drops,
// petting streaks, the rest chain and waking, getting off buttons, reduced motion and the
// particle cap.
import { describe, expect, it } from 'vitest';
import { CompanionBrain, type CompanionEnv, type CompanionState } from '../../../src/companion/brain';
import { rigFor } from '../../../src/companion/rig';
import type { Particle } from '../../../src/companion/particles';

const FRAME_MS = 1000 / 60;

function world(change: Partial<CompanionEnv> = {}): CompanionEnv {
  return { w: 1200, floor: 800, pointer: null, pointerAt: -1e9, hover: false, reduced: false, blocked: () => 0, ...change };
}

interface Entry {
  state: CompanionState;
  t: number;
  ticks: number;
}

/** A brain standing at `x`, fully risen. */
function brainAt(x: number, env: CompanionEnv, seed = 7): CompanionBrain {
  const brain = new CompanionBrain(rigFor('claude'), 2, seed);
  brain.place(x, env);
  return brain;
}

/** Steps `brain` for `ms` at 60 updates a second, noting every change of state. */
function run(brain: CompanionBrain, env: CompanionEnv, ms: number, log: Entry[] = [], each?: () => void): Entry[] {
  const end = brain.t + ms;
  while (brain.t < end - 1e-6) {
    brain.update(FRAME_MS, env);
    if (log.at(-1)?.state !== brain.state) log.push({ state: brain.state, t: brain.t, ticks: brain.ticks });
    each?.();
  }
  return log;
}

function entered(log: Entry[], state: CompanionState, after = -Infinity): Entry | undefined {
  return log.find((entry) => entry.state === state && entry.t > after);
}

describe('throwing and dropping', () => {
  it('bounces a 2000 px/s throw at most twice, lands dizzy for 30 ticks and recovers', () => {
    const env = world();
    const brain = brainAt(400, env);
    run(brain, env, 500);
    brain.grab(400, env.floor - 20, env);
    brain.drag(400, 300, 0, env);
    brain.release(2000, 0);
    let bounces = 0;
    let previousY = brain.y;
    const log = run(brain, env, 8000, [], () => {
      if (brain.state === 'fall' && previousY > 0 && brain.y === 0) bounces += 1;
      previousY = brain.y;
    });
    expect(bounces).toBeLessThanOrEqual(2);
    const land = entered(log, 'land');
    const dizzy = entered(log, 'dizzy');
    const recover = entered(log, 'recover');
    expect(land).toBeDefined();
    expect(dizzy && land && dizzy.t > land.t).toBe(true);
    // Dizzy starts on its first tick and gives way to recovering on its thirtieth.
    expect((recover?.ticks ?? 0) - (dizzy?.ticks ?? 0)).toBe(30 - 1);
    expect(log.at(-1)?.state).not.toBe('dizzy');
    expect(entered(log, 'idle', recover?.t)).toBeDefined();
  });

  it('sets a slow drop near the floor down without dust or dizziness', () => {
    const env = world();
    const brain = brainAt(600, env);
    run(brain, env, 500);
    brain.grab(600, env.floor - 20, env);
    brain.drag(600, env.floor - 20 - 3, 0, env);
    brain.release(60, 40);
    let dust = 0;
    const log = run(brain, env, 1500, [], () => {
      dust += brain.fx.filter((particle) => particle.k === 'dust').length;
    });
    expect(log[0]?.state).toBe('land');
    expect(entered(log, 'dizzy')).toBeUndefined();
    expect(dust).toBe(0);
    expect(brain.y).toBe(0);
  });
});

describe('petting', () => {
  it('shows the second heart once pets come within 2200 ms of each other', () => {
    const env = world();
    const brain = brainAt(600, env);
    run(brain, env, 500);
    const seen = new Set<Particle>();
    const secondHearts: number[] = [];
    const note = () => {
      for (const particle of brain.fx) {
        if (seen.has(particle) || particle.k !== 'heart') continue;
        seen.add(particle);
        if (particle.y === brain.figH + 4 * brain.ap) secondHearts.push(brain.t);
      }
    };
    for (let pet = 0; pet < 3; pet += 1) {
      brain.pet();
      expect(brain.state).toBe('happy');
      run(brain, env, 1300, [], note);
    }
    expect(seen.size).toBe(5);
    expect(secondHearts).toHaveLength(2);
  });
});

describe('resting', () => {
  it('sits after 8 s, lies after 15 s more and sleeps after 9 s more; only a real move wakes it', () => {
    const env = world({ pointer: { x: 900, y: 700 }, pointerAt: 0 });
    const brain = brainAt(500, env);
    const log = run(brain, env, 40000);
    const sit = entered(log, 'sit');
    const idleBefore = [...log].reverse().find((entry) => entry.state === 'idle' && sit && entry.t < sit.t);
    const lie = entered(log, 'lie');
    const sleep = entered(log, 'sleep');
    expect(sit && idleBefore).toBeTruthy();
    const gap = (to?: Entry, from?: Entry) => (to?.t ?? 0) - (from?.t ?? 0);
    expect(gap(sit, idleBefore)).toBeGreaterThan(8000);
    expect(gap(sit, idleBefore)).toBeLessThan(8000 + 200);
    expect(gap(lie, sit)).toBeGreaterThan(15000);
    expect(gap(lie, sit)).toBeLessThan(15000 + 200);
    expect(gap(sleep, lie)).toBeGreaterThan(9000);
    expect(gap(sleep, lie)).toBeLessThan(9000 + 200);
    expect(brain.state).toBe('sleep');

    env.pointer = { x: 930, y: 710 };
    env.pointerAt = brain.t;
    run(brain, env, 1000);
    expect(brain.state).toBe('sleep');

    env.pointer = { x: 990, y: 700 };
    env.pointerAt = brain.t;
    const woken = run(brain, env, 300);
    expect(entered(woken, 'wake')).toBeDefined();
  });
});

describe('getting off buttons', () => {
  const button = (left: number, right: number) => (right > 500 && left < 700 ? 2 : 0);

  it('walks to a free spot within twelve steps when it stands over a button', () => {
    const env = world({ blocked: button });
    const brain = brainAt(600, env);
    const log = run(brain, env, 4000);
    expect(entered(log, 'walk') ?? entered(log, 'turn')).toBeDefined();
    expect(Math.abs(brain.x - 600)).toBeLessThanOrEqual(12 * 24);
    expect(button(brain.x - brain.halfW, brain.x + brain.halfW)).toBe(0);
    expect(brain.sink).toBe(0);
  });

  it('sinks until only its eyes show when no spot is free', () => {
    const env = world({ blocked: () => 2 });
    const brain = brainAt(600, env);
    const sinks: number[] = [];
    const log = run(brain, env, 3000, [], () => sinks.push(brain.sink));
    expect(entered(log, 'peek')).toBeDefined();
    expect(sinks).toContain(brain.depths.peek);
    expect(brain.x).toBe(600);
  });
});

describe('reduced motion', () => {
  it('sits at the left, only blinks, and shows a happy face for 20 ticks after a pet', () => {
    const env = world({ reduced: true });
    const brain = brainAt(600, env);
    const eyes = new Set<string>();
    run(brain, env, 20000, [], () => eyes.add(brain.pose.eyes));
    expect(brain.state).toBe('sit');
    expect(brain.x).toBe(10 + brain.halfW + 4);
    expect([...eyes].sort()).toEqual(['closed', 'open']);
    expect(brain.fx).toEqual([]);

    brain.pet();
    const happyTicks = new Set<number>();
    run(brain, env, 3000, [], () => {
      if (brain.pose.eyes === 'happy') happyTicks.add(brain.ticks);
    });
    expect(happyTicks.size).toBeGreaterThanOrEqual(19);
    expect(happyTicks.size).toBeLessThanOrEqual(20);
    expect(brain.state).toBe('sit');
    expect(brain.y).toBe(0);
  });

  it('moves its picture version only when the pose changes', () => {
    const env = world({ reduced: true });
    const brain = brainAt(600, env);
    run(brain, env, 200);
    const version = brain.version;
    let changes = 0;
    let last = brain.pose;
    run(brain, env, 10000, [], () => {
      if (brain.pose !== last) changes += 1;
      last = brain.pose;
    });
    expect(brain.version - version).toBe(changes);
  });
});

describe('particles', () => {
  it('never holds more than 24', () => {
    const env = world();
    const brain = brainAt(600, env);
    let most = 0;
    for (let round = 0; round < 60; round += 1) {
      brain.trick();
      run(brain, env, 100, [], () => (most = Math.max(most, brain.fx.length)));
      brain.grab(brain.x, env.floor - 20, env);
      brain.drag(brain.x, 200, 0, env);
      brain.release(round % 2 ? 2600 : -2600, 2600);
      run(brain, env, 150, [], () => (most = Math.max(most, brain.fx.length)));
      brain.cheer(0);
    }
    run(brain, env, 2000, [], () => (most = Math.max(most, brain.fx.length)));
    expect(most).toBeGreaterThan(0);
    expect(most).toBeLessThanOrEqual(24);
  });
});
