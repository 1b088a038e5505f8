// Display names of the agents, in the order the interface lists them. Screens show an agent id
// through this table and fall back to the id itself.
export const AGENT_NAMES: Readonly<Record<string, string>> = Object.freeze({
  codex: 'Codex',
  claude: 'Claude Code',
  omp: 'Oh My Pi',
  cursor: 'Cursor',
  opencode: 'OpenCode',
  antigravity: 'Antigravity',
  gemini: 'Gemini CLI',
});

export function agentName(id: string): string {
  return Object.prototype.hasOwnProperty.call(AGENT_NAMES, id) ? (AGENT_NAMES[id] ?? id) : id;
}

/** The registry id of the agent that a report agent id stands for, where the two differ. */
const REPORT_AGENT_IDS: Readonly<Record<string, string>> = Object.freeze({ pi: 'omp' });

/** The name of an agent as task reports and their figures name it: "pi" is Oh My Pi. */
export function reportAgentName(id: string): string {
  const registryId = Object.prototype.hasOwnProperty.call(REPORT_AGENT_IDS, id) ? REPORT_AGENT_IDS[id] : undefined;
  return agentName(registryId ?? id);
}
