// The addresses the screen builds: the base that relative links of a repository's document
// resolve against, and the view an item's source gets.
import { GITHUB_WEB_URL, SKILLS_REGISTRY_URL } from '../../config/build-settings';
import type { Item } from '../../ipc';

function hostOf(url: string): string {
  try {
    return new URL(url).host;
  } catch {
    return '';
  }
}

export const GITHUB_HOST = hostOf(GITHUB_WEB_URL);
export const SKILLS_REGISTRY_HOST = hostOf(SKILLS_REGISTRY_URL);

/** A file's page on GitHub: relative links of the file resolve against it. */
export function documentBase(repo: string, revision: string, path: string): string {
  return `https://${GITHUB_HOST}/${repo}/blob/${revision}/${path}`;
}

/** Release notes resolve against the repository's page followed by "/". */
export function releaseNotesBase(repositoryUrl: string | null): string | undefined {
  return repositoryUrl === null ? undefined : `${repositoryUrl}/`;
}

export type SourceViewKind = 'github' | 'external';

/** A GitHub repository page with a repository gets the GitHub view; everything else the registry view. */
export function sourceViewKind(item: Pick<Item, 'source' | 'repo'>): SourceViewKind {
  return item.source.startsWith(`https://${GITHUB_HOST}/`) && item.repo !== '' ? 'github' : 'external';
}

export type SourceSection = 'overview' | 'files' | 'releases' | 'commits' | 'source';

export const GITHUB_SECTIONS: readonly SourceSection[] = ['overview', 'files', 'releases', 'commits', 'source'];
export const EXTERNAL_SECTIONS: readonly SourceSection[] = ['overview', 'source'];

/** The sections an item's page offers, in dock order. */
export function sourceSections(item: Pick<Item, 'source' | 'repo'>): readonly SourceSection[] {
  return sourceViewKind(item) === 'github' ? GITHUB_SECTIONS : EXTERNAL_SECTIONS;
}

/** Whether a source names the skills registry's host. */
export function namesSkillsRegistry(source: string): boolean {
  return SKILLS_REGISTRY_HOST !== '' && hostOf(source) === SKILLS_REGISTRY_HOST;
}
