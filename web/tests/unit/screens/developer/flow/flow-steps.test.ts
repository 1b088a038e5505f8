import { describe, expect, it } from 'vitest';
import type { FlowProblem, FlowStep } from '../../../../../src/screens/developer/flow';
import { continue_from, start_step, step_choosable, step_done } from '../../../../../src/screens/developer/flow/flow-steps';

const problem = (step: FlowStep, id = `p${step}`): FlowProblem => ({ id, step, field: 'dv-title', message: id, advanced: false });

describe('where a draft opens', () => {
  it.each<[string, FlowProblem[], FlowStep]>([
    ['at its first problem', [problem(2), problem(3)], 2],
    ['at step 1 for a step-1 problem', [problem(1)], 1],
    ['at step 3 without problems', [], 3],
  ])('%s', (_, problems, step) => expect(start_step(problems)).toBe(step));
});

describe('Continue', () => {
  it('opens the first problem of the step', () => {
    const first = problem(2, 'first');
    expect(continue_from(2, [problem(1), first, problem(2, 'second')])).toEqual({ kind: 'open', problem: first });
  });

  it.each<[FlowStep, FlowStep]>([
    [1, 2],
    [2, 3],
    [3, 3],
  ])('moves on from step %s to %s when the step is clean', (from, to) => {
    expect(continue_from(from, [problem(3)].filter((each) => each.step !== from))).toEqual({ kind: 'move', step: to });
  });
});

describe('the stepper', () => {
  it.each<[string, FlowStep, FlowStep, FlowStep[], FlowProblem[], boolean]>([
    ['an attempted clean step', 1, 1, [1], [], true],
    ['a clean step behind the current one', 1, 2, [], [], true],
    ['a clean step not reached nor attempted', 2, 1, [], [], false],
    ['a step with a local problem', 1, 2, [1], [problem(1)], false],
    ['a step with only a site problem', 1, 2, [1], [problem(1, 'site-title')], true],
    ['step 3, never', 3, 3, [3], [], false],
  ])('done: %s', (_, step, current, attempted, problems, done) => {
    expect(step_done(step, current, new Set(attempted), problems)).toBe(done);
  });

  it.each<[FlowStep, FlowProblem[], boolean]>([
    [1, [problem(1)], true],
    [2, [problem(1)], false],
    [3, [problem(2)], false],
    [3, [problem(3)], true],
    [3, [problem(1, 'site-title')], true],
  ])('step %s choosable: %s', (step, problems, choosable) => {
    expect(step_choosable(step, problems)).toBe(choosable);
  });
});
