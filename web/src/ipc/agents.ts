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
