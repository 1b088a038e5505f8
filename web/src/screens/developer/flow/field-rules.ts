// The small rules of the flow's fields: the repository hint while typing, the agents choice,
// tag entry, the short name as typed, and the names of added files.
import { ALL_AGENT_IDS, DRAFT_LIMITS, normalize_tag, repo_from_text } from '../drafts';
import { github_host } from './fix-list';

const REPO_HINT_AFTER = 8;

/** GitHub's home page typed alone: "github.com", "https://www.github.com/" and the like. */
export function is_github_home(text: string): boolean {
  const host = github_host().toLowerCase().replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  return new RegExp(`^(?:https?://)?(?:www\\.)?${host}/?$`, 'i').test(text.trim());
}

/** True when the typed repository text earns the "doesn't look like a repository yet" hint. */
export function repo_typing_problem(text: string): boolean {
  const trimmed = text.trim();
  return trimmed.length > REPO_HINT_AFTER && repo_from_text(trimmed) === null && !is_github_home(trimmed);
}

export interface AgentChoice {
  agents: string[];
  /** The selection kept while "All agents" is chosen. */
  remembered: string[];
}

/** "All agents": every known agent, the earlier selection kept aside. */
export function choose_all_agents(current: readonly string[]): AgentChoice {
  return { agents: [...ALL_AGENT_IDS], remembered: [...current] };
}

/** "Choose…": the remembered selection back, or Claude Code alone when there was none. */
export function choose_some_agents(remembered: readonly string[]): string[] {
  return remembered.length > 0 ? [...remembered] : ['claude'];
}

export function toggle_agent(agents: readonly string[], id: string): string[] {
  return agents.includes(id) ? agents.filter((agent) => agent !== id) : [...agents, id];
}

/** The tags after `text` was entered: each normalised, empty and repeated ones left out, 8 at most. */
export function add_tags(tags: readonly string[], text: string): string[] {
  const next = [...tags];
  for (const piece of text.split(',')) {
    const tag = normalize_tag(piece);
    if (tag === '' || next.includes(tag) || next.length >= DRAFT_LIMITS.tagsMax) continue;
    next.push(tag);
  }
  return next;
}

export const SLUG_TYPED_MAX = 50;

/** The short name as typed: lower case, runs of white space made "-", 50 characters at most. */
export function typed_slug(text: string): string {
  return text.toLowerCase().replace(/\s+/g, '-').slice(0, SLUG_TYPED_MAX);
}

/** A picked file's name with every character other than ASCII letters, digits, "_", ".", "-", "/" made "-". */
export function clean_file_name(name: string): string {
  return name.replace(/[^A-Za-z0-9_./-]/g, '-');
}

/** "examples.md", or "examples-{n}.md" with the first free n from 2 up. */
export function new_file_name(paths: readonly string[]): string {
  const taken = new Set(paths.map((path) => path.trim()));
  if (!taken.has('examples.md')) return 'examples.md';
  let n = 2;
  while (taken.has(`examples-${n}.md`)) n += 1;
  return `examples-${n}.md`;
}

/** Line breaks of the one-sentence description made blanks. */
export function summary_from_input(text: string): string {
  return text.replace(/\r\n|\r|\n/g, ' ');
}
