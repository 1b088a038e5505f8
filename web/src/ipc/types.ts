// Records that cross the command-call layer, in their JSON form. Records owned by other parts
// of the program are typed as far as the layer and its preview need them.

export type JsonValue = null | boolean | number | string | JsonValue[] | { [key: string]: JsonValue };

export interface UsageStats {
  downloads?: number;
  installs?: number;
  uninstalls?: number;
  liked?: number;
  disliked?: number;
}

export interface LocalizedText {
  en: string;
  tr: string;
}

export interface PickAbout {
  what: string;
  use: string;
  does: string[];
  ask: string;
}

export interface PickSetupStep {
  /** An agent id, or "project" for a step run in the user's project. */
  agent: string;
  name: string;
  command: string;
  note: LocalizedText;
}

/** The official-pick record of an item. */
export interface PickInfo {
  id: string;
  label: LocalizedText;
  /** How many skills the pick brings, when it counts them. */
  skills: number | null;
  agents: string[];
  summary: LocalizedText;
  pitch: LocalizedText;
  about: { en: PickAbout; tr: PickAbout };
  setup: PickSetupStep[];
}

/** One catalogue entry: a skill or an MCP server. Members in their written order. */
export interface Item {
  id: string;
  name: string;
  description: string;
  type: string;
  author: string;
  repo: string;
  source: string;
  tags: string[];
  /** The install recipe, any JSON value; null when the item has none. */
  install: JsonValue;
  featured: boolean;
  license: string | null;
  category: string;
  stars?: number;
  stats?: UsageStats;
  pick?: PickInfo;
}

/** The catalogue document: the shipped preview catalogue has this form. */
export interface CatalogDocument {
  generatedAt: string;
  source: string;
  items: Item[];
}

export interface Query {
  search: string;
  kind: string;
  category: string;
  author: string;
  tag: string;
  onlyReady: boolean;
  favoritesOnly: boolean;
  sort: string;
  /** Counted from 0. */
  page: number;
  pageSize: number;
}

export interface CatalogPage {
  items: Item[];
  total: number;
  page: number;
  pageSize: number;
  origin?: string;
  hasMore?: boolean;
  totalCapped?: boolean;
}

export interface Preferences {
  theme: string;
  layout: string;
  target: string;
}

export interface Agent {
  id: string;
  name: string;
  command: string;
  detected: boolean;
  evidence: string;
  skillCount: number;
  root: string;
  /** The folder holding the agent's skill folders, as text. */
  skills: string;
  /** The agent's MCP configuration file, as text. */
  config: string;
  binary: string | null;
}

/** An install record of the installer, as the overview lists it. */
export interface InstalledRecord {
  id: string;
  itemId: string;
  agentId: string;
  name: string;
  type: string;
  at: string;
  path: string;
  hash?: string | null;
  revision?: string | null;
  key?: string | null;
  config?: unknown;
  createdMap: boolean;
  archiveSha256?: string | null;
  /** The pin check's outcome, for a GitHub skill. */
  verified?: boolean | null;
  disabled: boolean;
}

export interface Overview {
  total: number;
  skills: number;
  mcp: number;
  installable: number;
  generatedAt: string;
  source: string;
  agents: Agent[];
  installed: InstalledRecord[];
  history: unknown[];
  favorites: string[];
  preferences: Preferences;
  featured: Item[];
  authors: Array<[string, number]>;
  categories: Array<[string, number]>;
  tags: Array<[string, number]>;
  stateDir: string;
  backups: number;
  recoveryWarning?: string | null;
}

/** The answer of the source reader command. */
export interface SourceAnswer {
  data: unknown;
  fetchedAt: number;
  stale: boolean;
  warning: string | null;
}

/** Payload of "install-progress". */
export interface InstallProgress {
  itemId: string;
  agentId: string;
  stage: 'prepare' | 'download' | 'extract' | 'write' | 'done' | string;
  message: string;
  bytes: number;
  total: number;
}

/** Payload of "app-update-progress". */
export interface UpdateProgress {
  version: string;
  downloaded: number;
  total: number | null;
}

export interface SiteUser {
  id: string | null;
  name: string;
  email: string;
  /** The joining time as an integer, or null when the site names none. */
  joined: number | null;
  emailVerified: boolean;
  locale: string | null;
}

/** The site's account record: the signed-in user (or null) and what the site adds to it. */
/** One plan of the site's settings (`SiteConfig.plans`). */
export interface SitePlan {
  name: string;
  /** Null: none. */
  credits: number | null;
  /** The site's price text, such as "$12" or "12,50 USD". */
  price: string;
  rank: number;
  freeUnlocks: number;
}

/** One credit pack of the site's settings (`SiteConfig.packs`). */
export interface SitePack {
  credits: number;
  price: string;
}

/** The site's commerce settings, the `config` member of `Me`. */
export interface SiteConfig {
  plans: Record<string, SitePlan>;
  packs: Record<string, SitePack>;
  payoutPerCredit: number | null;
  commissionRate: number | null;
  minPayoutCredits: number;
  freeViews: number;
}

/** The signed-in user's balance, the `credits` member of `Me` and the answer of `site_credits`. */
export interface Credits {
  plan: string | null;
  monthly: number | null;
  wallet: number;
  freeLeft: number;
  /** `wallet` plus `monthly`. */
  total: number;
  subscription: { provider: string; manageUrl: string | null } | null;
}

/** The user's account at the payment platform, the `whop` member of `Me`. */
export interface WhopLink {
  connected: boolean;
  username: string | null;
  name: string | null;
}

export interface Me {
  user: SiteUser | null;
  /** Absent in an answer without the site's settings. */
  config?: SiteConfig | null;
  /** Absent or null without a signed-in user. */
  credits?: Credits | null;
  whop?: WhopLink | null;
  plan?: unknown;
  /** A site administrator, who may also post in the announcements channel. */
  admin?: boolean;
  [member: string]: unknown;
}

/** The answer of `site_logout`. */
export interface LogoutResult {
  serverConfirmed: boolean;
}

/** Payload of "site-session" and the answer of `site_session`. */
export interface SessionView {
  signedIn: boolean;
  user: SiteUser | null;
  protected: boolean;
}

/** Payload of "site-flow". */
export interface FlowEvent {
  id: string;
  flow: string;
  status: 'completed' | 'failed' | 'blocked' | 'cancelled' | 'closed';
  /** Absent when the flow names none. */
  code?: string;
  /** Absent when the flow names none. */
  host?: string;
}

/** A request for the site-flow window, tagged by `kind`. */
export type FlowRequest =
  | { kind: 'signIn'; provider: string }
  | { kind: 'connectWhop' }
  | { kind: 'page'; path: string };

/** One install record's line in an agent's health (the answer of "agent_health"). */
export interface RecordHealth {
  id: string;
  itemId: string;
  name: string;
  /** "skill" for a skill folder; any other value is an MCP record. */
  type: string;
  path: string;
  /** "ok", "missing", "unreadable" or "modified". */
  status: string;
  detail?: string;
  repairable: boolean;
}

export type ReportSkillState = 'missing' | 'current' | 'outdated' | 'foreign';

/** One agent's health, in the registry's order. */
export interface AgentHealth {
  id: string;
  name: string;
  detected: boolean;
  evidence: string;
  binary: string | null;
  root: string;
  skillsDir: string;
  skillsDirExists: boolean;
  /** Null when no write test was made. */
  skillsDirWritable: boolean | null;
  skillCount: number;
  config: string;
  /** "ok", "missing" or "invalid". */
  configStatus: string;
  configError?: string;
  mcpServers: number;
  records: RecordHealth[];
  reportSkill: ReportSkillState;
  ok: boolean;
}

/** The repository a free submission was recorded under, as the site answered it. */
export interface SubmittedRepo {
  repo: string;
}

/** An entry of the user's shelf on the site, as far as the interface reads it. */
export interface ShelfEntry {
  /** The site's id of the skill: the slug of the local live id. */
  id: string;
  /** The local live id, when the site knows one. */
  localId?: string | null;
  [member: string]: unknown;
}
