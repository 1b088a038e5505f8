// @vitest-environment jsdom
// The figure's data-state names the state whose pose the canvas shows: a state can change
// between two ticks (a landing, a run braking into a skid), and the pose of the new state comes
// only with the next tick. Checked frame by frame on a fake clock, through a throw and a run.
import { describe, expect, it, vi } from 'vitest';
import type { CompanionEnv, CompanionState } from '../../../src/companion/brain';
import type { CompanionHost } from '../../../src/companion/companion-host';
import type { PuppetPose } from '../../../src/companion/puppet-pose';
import { startCompanion, setUpCompanionPage } from '../support/companion-page';

setUpCompanionPage();

const ENV: CompanionEnv = { w: 1500, floor: 976, pointer: null, pointerAt: -1e9, hover: false, reduced: false, blocked: () => 0 };

/** A state whose every frame keeps a foot on the floor line, none below it. */
const FOOT_ON_THE_FLOOR = new Set<CompanionState>(['idle', 'walk', 'skid', 'turn', 'stand', 'land', 'sit', 'lie', 'sleep', 'dizzy', 'recover', 'sad', 'wave']);

function keepsAFootDown(pose: PuppetPose): boolean {
  const shown = pose.legs.filter((leg) => !leg.hide);
  return shown.every((leg) => leg.dy <= 0) && (shown.length === 0 || shown.some((leg) => leg.dy === 0));
}

interface Seen {
  state: string;
  legs: string;
}

/**
 * Steps the host one frame at a time for `ms`, noting every state it names and each frame whose
 * named state keeps a foot down while the pose last painted does not.
 */
function watch(host: CompanionHost, ms: number, seen: Seen[], states: Set<string>): void {
  const wrapper = document.querySelector<HTMLElement>('.pt-pet');
  let draws = host.draws;
  let painted: PuppetPose = structuredClone(host.brain.pose);
  for (let elapsed = 0; elapsed < ms; elapsed += 16) {
    vi.advanceTimersByTime(16);
    if (host.draws !== draws) {
      draws = host.draws;
      painted = structuredClone(host.brain.pose);
    }
    const state = wrapper?.dataset.state ?? '';
    states.add(state);
    if (FOOT_ON_THE_FLOOR.has(state as CompanionState) && !keepsAFootDown(painted)) seen.push({ state, legs: JSON.stringify(painted.legs) });
  }
}

const movePointer = (x: number, y: number) => window.dispatchEvent(new MouseEvent('pointermove', { clientX: x, clientY: y }));

describe('the state the figure names', () => {
  // Fifteen simulated seconds, frame by frame: a few seconds of work, more on a busy machine.
  it('is the one whose pose is drawn, through a landing and a run braking into a skid', { timeout: 30_000 }, () => {
    const host = startCompanion();
    vi.advanceTimersByTime(3000);
    const wrong: Seen[] = [];
    const states = new Set<string>();

    // Thrown up high, it falls, bounces and lands.
    const brain = host.brain;
    brain.grab(brain.x, ENV.floor - 20, ENV);
    brain.drag(brain.x, 300, 0, ENV);
    brain.release(0, 400);
    watch(host, 6000, wrong, states);

    // The pointer far to the right makes it run; brought back close, the run brakes.
    for (const x of [1400, 1420, 1440]) {
      movePointer(x, 900);
      watch(host, 900, wrong, states);
    }
    movePointer(brain.x + 60, 900);
    watch(host, 3000, wrong, states);
    host.destroy();

    expect(states).toContain('land');
    expect(states).toContain('run');
    expect(states).toContain('skid');
    expect(wrong).toEqual([]);
  });
});
