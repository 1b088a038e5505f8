// The answers of the task-report commands as the program sends them: the report setup of the
// agents, the local figures of the outbox, the result of an upload run and the outbox entries.
import type { ReportSkillState } from './types';

/** One detected agent's report skill. */
export interface ReportAgentStatus {
  agentId: string;
  name: string;
  /** Collection is on and the agent is not switched off. */
  enabled: boolean;
  state: ReportSkillState;
  /** The zuv-report folder the state is about; absent when there is none (state missing). */
  path?: string;
  /** Registry ids of the other detected agents that read the same skills folder. */
  sharedWith: string[];
  /** The failure of the last pass in one of this agent's folders. */
  error?: string;
}

export interface ReportSetup {
  /** Null while collection has never been chosen. */
  collect: boolean | null;
  /** The agent ids switched off. */
  off: string[];
  /** One per detected agent, in registry order. */
  agents: ReportAgentStatus[];
}

/** The counters of one ingest of the inbox. */
export interface IngestStats {
  added: number;
  duplicate: number;
  invalid: number;
  ignored: number;
}

/** The result of one report upload run. */
export interface SyncReport {
  /** When the run started, in milliseconds since 1970. */
  at: number;
  attempted: number;
  sent: number;
  rejected: number;
  pending: number;
  accepted: number;
  duplicate: number;
  /** Why the run stopped; absent when it ended without an error. */
  error?: string;
}

/** Reports, success, rating and tokens of one group of reports. */
export interface UsageRow {
  /** "all", a report agent id ("claude", "pi", "other") or a skill key ("k:" and a folder name). */
  key: string;
  reports: number;
  /** Percent of completed tasks, 0 to 100; null for an empty group. */
  success: number | null;
  /** The mean self-rating, two decimals; null when no report has one. */
  rating: number | null;
  /** The mean token count; null when no report has one. */
  tokens: number | null;
}

export interface ReportsSummary {
  uploadEnabled: boolean;
  registered: boolean;
  /** The inbox folder the agents write into; empty when unknown. */
  inbox: string;
  total: number;
  pending: number;
  sent: number;
  rejected: number;
  local: number;
  invalidLines: number;
  lastIngest: IngestStats | null;
  lastSync: SyncReport | null;
  overall: UsageRow;
  /** One row per report agent id, most reports first. */
  agents: UsageRow[];
  /** One row per skill key, most reports first. */
  skills: UsageRow[];
}

export type EntryStatus = 'pending' | 'sent' | 'rejected' | 'local';

/** One report of the outbox with its upload state. */
export interface Entry {
  /** The stored report as the ingest normalised it. */
  report: unknown;
  status: EntryStatus;
  attempts: number;
  receivedAt: number;
  nextAttemptAt?: number;
  sentAt?: number;
  error?: string;
}

/** The setup before the first answer, and the browser preview's. */
export function emptyReportSetup(): ReportSetup {
  return { collect: null, off: [], agents: [] };
}

/** The summary before the first answer, and the browser preview's. */
export function emptyReportsSummary(): ReportsSummary {
  return {
    uploadEnabled: false,
    registered: false,
    inbox: '',
    total: 0,
    pending: 0,
    sent: 0,
    rejected: 0,
    local: 0,
    invalidLines: 0,
    lastIngest: null,
    lastSync: null,
    overall: { key: 'all', reports: 0, success: null, rating: null, tokens: null },
    agents: [],
    skills: [],
  };
}
