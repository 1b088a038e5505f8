// Agent names by id: the registry's ids, and the ids that task reports use.
import { describe, expect, it } from 'vitest';
import { AGENT_NAMES, agentName, reportAgentName } from '../../../src/ipc/agents';

describe('reportAgentName', () => {
  it.each([
    ['pi', 'Oh My Pi'],
    ['omp', 'Oh My Pi'],
    ['claude', 'Claude Code'],
    ['gemini', 'Gemini CLI'],
    ['other', 'other'],
    ['toString', 'toString'],
  ])('names %s %s', (id, name) => {
    expect(reportAgentName(id)).toBe(name);
  });

  it('leaves the registry table as it is', () => {
    expect(Object.keys(AGENT_NAMES)).toEqual(['codex', 'claude', 'omp', 'cursor', 'opencode', 'antigravity', 'gemini']);
    expect(agentName('pi')).toBe('pi');
  });
});
