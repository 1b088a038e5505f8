// The built-in workflow sets the marketplace's bundle list falls back to: each a category, a name,
// a one-sentence promise and steps of three catalogue keys (names of embedded catalogue items,
// found offline and in the preview by `findItemBySlug`).
import type { LocalizedText } from '../ipc/types';
import setData from './data/workflow-sets.json';

export interface WorkflowStep {
  title: LocalizedText;
  /** Skill keys, resolved to items by `findItemBySlug`. */
  items: string[];
}

export interface WorkflowSet {
  id: string;
  category: string;
  name: LocalizedText;
  promise: LocalizedText;
  steps: WorkflowStep[];
}

export const workflowSets: readonly WorkflowSet[] = setData;

/** The number of skills of a set: the sum of its steps' keys. */
export function workflowSkillCount(set: WorkflowSet): number {
  return set.steps.reduce((sum, step) => sum + step.items.length, 0);
}
