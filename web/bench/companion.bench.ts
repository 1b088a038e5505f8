// Benchmarks of the companion (not tests; run with `npm run bench:companion`): rasterizing one
// pose into a reused buffer (target under 20 µs), and one brain update that runs a tick
// (target under 50 µs).
import { bench, describe } from 'vitest';
import { CompanionBrain, type CompanionEnv } from '../src/companion/brain';
import { restPuppetPose, type PuppetPose } from '../src/companion/puppet-pose';
import { rasterizePose, rigFor } from '../src/companion/rig';
import { TICK_MS } from '../src/companion/tuning';

const poses: PuppetPose[] = [
  restPuppetPose(),
  { ...restPuppetPose(), sq: 2, sw: 2, eyes: 'closed', arms: [{ dx: -1, dy: 1 }, { dx: 1, dy: 1 }] },
  { ...restPuppetPose(), sq: -1, lean: 2, eyes: 'dizzy', eyePhase: 3, mouth: 'o', legs: [{ dx: -1, dy: 1 }, { dx: 1, dy: 0 }] },
  { ...restPuppetPose(), by: 3, eyes: 'happy', blush: true, mouth: 'smile', arms: [{ dx: 0, dy: -4 }, { dx: 1, dy: -5 }] },
];

describe('rasterizePose', () => {
  for (const id of ['claude', 'codex', 'gemini']) {
    const rig = rigFor(id);
    const buffer = new Uint8Array(rig.W * rig.H);
    let at = 0;
    bench(`${id}: one pose into a reused buffer`, () => {
      rasterizePose(rig, poses[at % poses.length] as PuppetPose, buffer);
      at += 1;
    });
  }
});

describe('CompanionBrain', () => {
  const env: CompanionEnv = { w: 1500, floor: 976, pointer: { x: 900, y: 700 }, pointerAt: 0, hover: false, reduced: false, blocked: () => 0 };
  const brain = new CompanionBrain(rigFor('claude'), 2, 42);
  brain.place(400, env);
  let sweep = 0;
  bench('one update that runs one tick (pointer sweeping)', () => {
    sweep += 1;
    env.pointer = { x: 200 + ((sweep * 7) % 1100), y: 700 };
    env.pointerAt = brain.t;
    // Updates are capped at 50 ms: two of them make exactly one tick.
    brain.update(50, env);
    brain.update(TICK_MS - 50, env);
  });
});
