// Records of Find Skill as its commands send them: the agents it can ask, the needs of a
// project, the inspection's answer and the catalogue lookup's outcome.
import type { Item, UsageStats } from './types';

/** One agent Find Skill knows: whether its command line can be driven and resume a session. */
export interface FindAgent {
  id: string;
  name: string;
  ready: boolean;
  resume: boolean;
  installed: boolean;
}

export type NeedType = 'skill' | 'mcp' | 'any';

/** One search term of a project with its reason; `why` is left out when empty. */
export interface Need {
  q: string;
  why?: string;
  type: string;
}

export type InspectNotice =
  | 'agent'
  | 'scan'
  | 'missing'
  | 'unsupported'
  | 'invalid'
  | 'empty'
  | 'timeout'
  | 'auth'
  | 'resume'
  | 'project'
  | 'failed';

export interface InspectResult {
  needs: Need[];
  notice: InspectNotice;
}

/** One term as the site looked it up. */
export interface MatchedNeed {
  q: string;
  type: string;
  count: number;
  partial: boolean;
  why: string;
}

/** One item the site suggests, with the catalogue entry the program found for it. */
export interface Suggestion {
  source?: string | null;
  id?: string | null;
  slug?: string | null;
  title: string;
  description?: string | null;
  summary?: string | null;
  repo?: string | null;
  category?: string | null;
  stars?: number | null;
  type: string;
  power?: number | null;
  price?: number | null;
  setup?: string[] | null;
  stats?: UsageStats | null;
  fits: number[];
  item?: Item | null;
}

export interface Search {
  needs: MatchedNeed[];
  items: Suggestion[];
}

export type LookupOutcome =
  | { status: 'ok'; result: Search }
  | { status: 'invalid' }
  | { status: 'rate_limited'; seconds: number }
  | { status: 'unavailable' };
