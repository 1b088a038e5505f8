// How the flow moves between its three steps: where a draft opens, what "Continue" does, and
// which steps the stepper shows as done or lets the developer choose.
import type { FlowProblem, FlowStep } from './fix-list';

export const FLOW_STEPS: readonly FlowStep[] = [1, 2, 3];

/** The step an opened draft starts at: that of its first problem, else the last. */
export function start_step(problems: readonly FlowProblem[]): FlowStep {
  return problems[0]?.step ?? 3;
}

export type ContinueResult = { kind: 'open'; problem: FlowProblem } | { kind: 'move'; step: FlowStep };

/** "Continue" on `step`: the step's first problem to open, else the next step (never past 3). */
export function continue_from(step: FlowStep, problems: readonly FlowProblem[]): ContinueResult {
  const first = problems.find((problem) => problem.step === step);
  if (first) return { kind: 'open', problem: first };
  return { kind: 'move', step: step === 1 ? 2 : 3 };
}

const has_local_problem = (problems: readonly FlowProblem[], step: FlowStep) =>
  problems.some((problem) => problem.step === step && !problem.id.startsWith('site-'));

/** Done: before step 3, without local problems, and tried or already behind the developer. */
export function step_done(step: FlowStep, current: FlowStep, attempted: ReadonlySet<FlowStep>, problems: readonly FlowProblem[]): boolean {
  return step < 3 && !has_local_problem(problems, step) && (attempted.has(step) || step < current);
}

/** A step can be chosen while no earlier step holds a local problem. */
export function step_choosable(step: FlowStep, problems: readonly FlowProblem[]): boolean {
  return FLOW_STEPS.every((earlier) => earlier >= step || !has_local_problem(problems, earlier));
}
