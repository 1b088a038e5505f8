// The official picks as the interface holds them: the program's own built-in picks document
// (data/staff-picks.json), imported at build time so both read the same records. Also the pick
// lookup, the labels of setup steps and the setup planner of a pick.
import document from '../../../data/staff-picks.json';
import type { Agent, Item, PickSetupStep } from '../ipc/types';
import { pickText } from '../i18n/text';

const PICK_PREFIX = 'zuv-pick:';

/** The 16 official pick items, in the document's order. */
export const embeddedPicks: readonly Item[] = (document as { items: Item[] }).items.filter((item) =>
  item.id.startsWith(PICK_PREFIX),
);

/**
 * The embedded pick named by a text: trimmed, without a leading "zuv-pick:" (or else "p:"), the
 * rest is a pick id; an empty rest names none.
 */
export function findPick(text: string, picks: readonly Item[] = embeddedPicks): Item | undefined {
  const trimmed = text.trim();
  const id = trimmed.startsWith(PICK_PREFIX)
    ? trimmed.slice(PICK_PREFIX.length)
    : trimmed.startsWith('p:')
      ? trimmed.slice('p:'.length)
      : trimmed;
  if (id === '') return undefined;
  return picks.find((item) => item.pick?.id === id);
}

/** "Your project" for a step run in the project, else the step's own name. */
export function setupStepLabel(step: PickSetupStep): string {
  return step.agent === 'project' ? pickText('Your project', 'Projen') : step.name;
}

/** A step's note in the interface language. */
export function setupStepNote(step: PickSetupStep): string {
  return pickText(step.note.en, step.note.tr);
}

export interface SetupPlanInput {
  item: Item;
  agents: readonly Agent[];
  /** Whether the interface runs inside the desktop program (agents are detected only there). */
  native: boolean;
  chosen?: string | null;
  preferred?: readonly string[];
}

export interface SetupPlan {
  steps: readonly PickSetupStep[];
  /** The step shown first, or null when the pick has none. */
  step: PickSetupStep | null;
  /** Detected agents that have a step of their own. */
  supported: readonly Agent[];
  /** Detected agents without a step. */
  unsupported: readonly Agent[];
  /** The pick has steps and every one is for the project. */
  library: boolean;
}

/** Which setup step of a pick to show, for which agents, and whether it is a library. */
export function planSetup({ item, agents, native, chosen = null, preferred = [] }: SetupPlanInput): SetupPlan {
  const steps = item.pick?.setup ?? [];
  const detected = native ? agents.filter((agent) => agent.detected) : [];
  const stepFor = (agentId: string) => steps.find((step) => step.agent === agentId);
  const firstWithStep = (ids: readonly string[]) => ids.map(stepFor).find((step) => step !== undefined);
  const step =
    (chosen !== null ? stepFor(chosen) : undefined) ??
    firstWithStep(preferred) ??
    firstWithStep(detected.map((agent) => agent.id)) ??
    steps[0] ??
    null;
  return {
    steps,
    step,
    supported: detected.filter((agent) => stepFor(agent.id) !== undefined),
    unsupported: detected.filter((agent) => stepFor(agent.id) === undefined),
    library: steps.length > 0 && steps.every((entry) => entry.agent === 'project'),
  };
}
