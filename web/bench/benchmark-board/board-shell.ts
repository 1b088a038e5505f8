// The desktop shell as the page sees it, answering the two benchmark reads: a market and a board
// of 2,000 tools scored on six agents, some scores and changes missing (the board's rows without
// their source, as the program answers them). Imported before the command-call layer looks for
// the shell.
const AGENTS = ['claude', 'codex', 'gemini', 'cursor', 'opencode', 'copilot'];
const WORDS = ['pdf', 'git', 'postgres', 'release', 'browser', 'test', 'figma', 'log', 'lint', 'docs', 'queue', 'cache'];
const TOOLS = 2000;

function board() {
  return Array.from({ length: TOOLS }, (_, index) => {
    const n = index + 1;
    const power = Math.round(100 - (index * 97) / TOOLS);
    const scores: Record<string, number> = {};
    AGENTS.forEach((agent, at) => {
      if ((n + at) % 7 !== 0) scores[agent] = Math.max(0, Math.min(100, power + (((n * (at + 3)) % 21) - 10)));
    });
    return {
      id: `t${n}`,
      title: `${WORDS[(n * 7) % WORDS.length]}-${WORDS[(n * 5) % WORDS.length]}-${n}`,
      href: `/tools/t${n}`,
      kind: ['free', 'paid', 'zuv', 'katalog', 'topluluk'][n % 5],
      power,
      change: n % 6 === 0 ? null : ((n % 13) - 6) * 0.4,
      scores,
      source: n % 3 === 0 ? 'tahmini' : 'saha',
    };
  });
}

const rows = board();
const market = {
  at: Math.floor(Date.now() / 1000) - 600,
  agents: AGENTS.map((key, at) => ({ key, name: key[0]?.toUpperCase() + key.slice(1), race: 80 - at * 4, count: TOOLS })),
  board: rows,
};
const page = { updatedAt: market.at, agents: market.agents.map(({ key, name }) => ({ key, name })), rows: rows.map((row) => Object.fromEntries(Object.entries(row).filter(([key]) => key !== 'source'))), more: false };
const answers: Record<string, unknown> = { benchmark_market: market, read_benchmark: page };
const resolved = () => Promise.resolve();

(window as unknown as { __ZUV_SHELL__: unknown }).__ZUV_SHELL__ = {
  invoke(command: string) {
    return command in answers ? Promise.resolve(structuredClone(answers[command])) : Promise.reject(new Error(`no ${command}`));
  },
  listen: () => Promise.resolve(() => undefined),
  unlisten: resolved,
  window: { close: resolved, minimize: resolved, startDragging: resolved, toggleMaximize: resolved },
};

export const BOARD_SIZE = TOOLS;
