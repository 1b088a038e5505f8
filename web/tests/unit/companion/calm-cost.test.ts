// @vitest-environment jsdom
// What a calm companion costs, counted on a fake clock over ten simulated seconds: it steps on
// the 12-per-second timer, asks for no animation frame, and draws only when its picture changes.
import { describe, expect, it, vi } from 'vitest';
import { startCompanion, setUpCompanionPage } from '../support/companion-page';

setUpCompanionPage();

describe('a calm companion', () => {
  it('steps on the timer, asks for no animation frame and redraws only on a new picture', () => {
    const host = startCompanion();
    // Risen and sitting: a rest state without a goal, particles or speed.
    vi.advanceTimersByTime(3000);
    host.brain.force('sit', { w: 1500, floor: 976, pointer: null, pointerAt: -1e9, hover: false, reduced: false, blocked: () => 0 });
    vi.advanceTimersByTime(500);
    expect(host.brain.calm).toBe(true);

    const frames = vi.spyOn(window, 'requestAnimationFrame');
    const update = host.brain.update.bind(host.brain);
    let steps = 0;
    let pictures = 0;
    let last = `${host.brain.version}|${host.brain.sink}`;
    vi.spyOn(host.brain, 'update').mockImplementation((elapsed, env) => {
      update(elapsed, env);
      steps += 1;
      const now = `${host.brain.version}|${host.brain.sink}`;
      if (now !== last) pictures += 1;
      last = now;
    });
    const drawsBefore = host.draws;
    vi.advanceTimersByTime(10_000);

    expect(host.brain.state).toBe('sit');
    expect(frames).not.toHaveBeenCalled();
    expect(steps).toBeGreaterThanOrEqual(119);
    expect(steps).toBeLessThanOrEqual(121);
    expect(host.draws - drawsBefore).toBe(pictures);
    expect(pictures).toBeLessThan(steps / 2);
    host.destroy();
  });
});
