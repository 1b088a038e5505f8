// The agents a community can name, in the order the edit form offers them, with their names.
const COMMUNITY_AGENTS: readonly (readonly [id: string, name: string])[] = [
  ['claude', 'Claude Code'],
  ['codex', 'Codex'],
  ['opencode', 'OpenCode'],
  ['grok', 'Grok'],
  ['openclaw', 'OpenClaw'],
  ['antigravity', 'Antigravity'],
  ['kimi', 'Kimi Code'],
  ['qwen', 'Qwen Code'],
  ['gemini', 'Gemini CLI'],
  ['pi', 'Pi'],
  ['aider', 'Aider'],
  ['goose', 'Goose'],
  ['amp', 'Amp'],
  ['droid', 'Factory Droid'],
  ['vibe', 'Mistral Vibe'],
  ['crush', 'Crush'],
  ['hermes', 'Hermes Agent'],
  ['codebuff', 'Codebuff'],
  ['plandex', 'Plandex'],
  ['rovo', 'Rovo Dev'],
  ['qoder', 'Qoder'],
  ['trae', 'TRAE'],
  ['minimax', 'MiniMax Code'],
  ['mimo', 'MiMo Code'],
  ['cursor', 'Cursor'],
  ['copilot', 'GitHub Copilot'],
  ['kiro', 'Kiro'],
  ['cline', 'Cline'],
  ['kilo', 'Kilo Code'],
  ['junie', 'Junie'],
  ['augment', 'Augment Code'],
  ['zed', 'Zed'],
  ['codebuddy', 'CodeBuddy'],
  ['blackbox', 'BLACKBOX AI'],
  ['codegpt', 'CodeGPT'],
  ['devin', 'Devin'],
  ['openhands', 'OpenHands'],
  ['swe-agent', 'SWE-agent'],
  ['mini-swe-agent', 'mini-SWE-agent'],
  ['jules', 'Jules'],
  ['replit', 'Replit Agent'],
  ['open-swe', 'Open SWE'],
  ['gitlab-duo', 'GitLab Duo'],
];

export const COMMUNITY_AGENT_IDS: readonly string[] = COMMUNITY_AGENTS.map(([id]) => id);

const NAMES = new Map(COMMUNITY_AGENTS);

/** The agent's name; an id the table does not hold shows as itself. */
export const communityAgentName = (id: string): string => NAMES.get(id) ?? id;
