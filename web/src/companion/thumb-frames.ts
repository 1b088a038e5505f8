// The picker's preview of a figure: its rest pose, or sixteen recorded frames of it waving,
// made once per figure by a brain of its own in a small empty world.
import { CompanionBrain, type CompanionEnv } from './brain';
import { restPuppetPose, type PuppetPose } from './puppet-pose';
import { rigFor } from './rig';

export const THUMB_FRAMES = 16;
const MAX_UPDATES = 320;

const recorded = new Map<string, PuppetPose[]>();

export function restThumbPose(): PuppetPose {
  return restPuppetPose();
}

/** Sixteen poses of `id` waving, recorded once per page. */
export function waveFrames(id: string): PuppetPose[] {
  const known = recorded.get(id);
  if (known) return known;
  const env: CompanionEnv = { w: 900, floor: 400, pointer: null, pointerAt: -1e9, hover: false, reduced: false, blocked: () => 0 };
  const brain = new CompanionBrain(rigFor(id), 2, 11);
  brain.place(450, env);
  brain.facing = 1;
  brain.force('wave', env);
  const frames: PuppetPose[] = [];
  let ticks = brain.ticks;
  for (let update = 0; update < MAX_UPDATES && frames.length < THUMB_FRAMES; update += 1) {
    brain.update(1000 / 60, env);
    if (brain.ticks !== ticks) {
      ticks = brain.ticks;
      frames.push(brain.pose);
    }
  }
  recorded.set(id, frames);
  return frames;
}
