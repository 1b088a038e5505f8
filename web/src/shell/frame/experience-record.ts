// The experience record in local storage: whether the welcome is done, whether the user has
// looked at an installable item, and the interface's motion preference.
import { readStoredJson, writeStoredJson } from '../../catalog/stored';

export const EXPERIENCE_KEY = 'zuv-experience-v1';

export type Motion = 'full' | 'reduced';

export interface ExperienceRecord {
  version: 1;
  welcomeDone: boolean;
  inspected: boolean;
  motion: Motion;
}

/** The stored record; flags count only as exactly true under version 1, motion whatever the version. */
export function parseExperience(stored: unknown): ExperienceRecord {
  const value = typeof stored === 'object' && stored !== null && !Array.isArray(stored) ? (stored as Record<string, unknown>) : {};
  const current = value.version === 1;
  return {
    version: 1,
    welcomeDone: current && value.welcomeDone === true,
    inspected: current && value.inspected === true,
    motion: value.motion === 'reduced' ? 'reduced' : 'full',
  };
}

export function readExperience(): ExperienceRecord {
  return parseExperience(readStoredJson(EXPERIENCE_KEY));
}

/** Writes the whole record; answers whether it was stored. */
export function writeExperience(record: ExperienceRecord): boolean {
  return writeStoredJson(EXPERIENCE_KEY, record);
}
