// The agents a skill can target, in the three groups the portal shows.
import { pickText } from '../../../i18n';

export interface DraftAgent {
  id: string;
  name: string;
}

export interface DraftAgentGroup {
  english: string;
  turkish: string;
  agents: readonly DraftAgent[];
}

const agent = (id: string, name: string): DraftAgent => ({ id, name });

export const DRAFT_AGENT_GROUPS: readonly DraftAgentGroup[] = [
  {
    english: 'Terminal',
    turkish: 'Terminal',
    agents: [
      agent('claude', 'Claude Code'),
      agent('codex', 'Codex'),
      agent('opencode', 'OpenCode'),
      agent('grok', 'Grok'),
      agent('openclaw', 'OpenClaw'),
      agent('kimi', 'Kimi Code'),
      agent('qwen', 'Qwen Code'),
      agent('gemini', 'Gemini CLI'),
      agent('pi', 'Pi'),
      agent('aider', 'Aider'),
      agent('goose', 'Goose'),
      agent('amp', 'Amp'),
      agent('droid', 'Factory Droid'),
      agent('vibe', 'Mistral Vibe'),
      agent('crush', 'Crush'),
      agent('hermes', 'Hermes Agent'),
      agent('codebuff', 'Codebuff'),
      agent('plandex', 'Plandex'),
      agent('rovo', 'Rovo Dev'),
      agent('qoder', 'Qoder'),
      agent('trae', 'TRAE'),
      agent('minimax', 'MiniMax Code'),
      agent('mimo', 'MiMo Code'),
    ],
  },
  {
    english: 'Editor',
    turkish: 'Editör',
    agents: [
      agent('antigravity', 'Antigravity'),
      agent('cursor', 'Cursor'),
      agent('copilot', 'GitHub Copilot'),
      agent('kiro', 'Kiro'),
      agent('cline', 'Cline'),
      agent('kilo', 'Kilo Code'),
      agent('junie', 'Junie'),
      agent('augment', 'Augment Code'),
      agent('zed', 'Zed'),
      agent('codebuddy', 'CodeBuddy'),
      agent('blackbox', 'BLACKBOX AI'),
      agent('codegpt', 'CodeGPT'),
    ],
  },
  {
    english: 'Cloud',
    turkish: 'Bulut',
    agents: [
      agent('devin', 'Devin'),
      agent('openhands', 'OpenHands'),
      agent('swe-agent', 'SWE-agent'),
      agent('mini-swe-agent', 'mini-SWE-agent'),
      agent('jules', 'Jules'),
      agent('replit', 'Replit Agent'),
      agent('open-swe', 'Open SWE'),
      agent('gitlab-duo', 'GitLab Duo'),
    ],
  },
];

/** Every agent id in the table's own order (not group order); a new draft targets all of them. */
export const ALL_AGENT_IDS: readonly string[] = [
  'claude', 'codex', 'opencode', 'grok', 'openclaw', 'antigravity', 'kimi', 'qwen', 'gemini', 'pi',
  'aider', 'goose', 'amp', 'droid', 'vibe', 'crush', 'hermes', 'codebuff', 'plandex', 'rovo', 'qoder',
  'trae', 'minimax', 'mimo', 'cursor', 'copilot', 'kiro', 'cline', 'kilo', 'junie', 'augment', 'zed',
  'codebuddy', 'blackbox', 'codegpt', 'devin', 'openhands', 'swe-agent', 'mini-swe-agent', 'jules',
  'replit', 'open-swe', 'gitlab-duo',
];

/** The agents the portal shows first, in this order. */
export const FEATURED_AGENT_IDS: readonly string[] = ['claude', 'codex', 'cursor', 'opencode', 'gemini', 'antigravity', 'pi'];

const AGENT_NAMES = new Map(DRAFT_AGENT_GROUPS.flatMap((group) => group.agents.map((entry) => [entry.id, entry.name])));

export function is_agent_id(id: unknown): id is string {
  return typeof id === 'string' && AGENT_NAMES.has(id);
}

/** The agent's display name; an id without one shows itself. */
export function agent_name(id: string): string {
  return AGENT_NAMES.get(id) ?? id;
}

export function agent_group_label(group: DraftAgentGroup): string {
  return pickText(group.english, group.turkish);
}

/** True when the list holds every agent of the table. */
export function has_all_agents(agents: readonly string[]): boolean {
  const held = new Set(agents);
  return ALL_AGENT_IDS.every((id) => held.has(id));
}
