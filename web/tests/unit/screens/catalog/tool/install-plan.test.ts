// The tool dialog's install plan values and the description's fold.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import type { Agent, Item } from '../../../../../src/ipc/types';
import { installPlan } from '../../../../../src/screens/catalog/tool/install-plan';
import { DESCRIPTION_FOLD, foldedText } from '../../../../../src/screens/catalog/tool/folded-description';
import { makeItem } from '../../../support/items';

afterEach(() => setLanguage('en'));

function agent(id: string, name: string, skills: unknown, config: unknown): Agent {
  return { id, name, command: id, detected: true, evidence: '', skillCount: 0, root: '', skills: skills as string, config: config as string, binary: null };
}

const AGENTS = [
  agent('codex', 'Codex', '/home/ada/.agents/skills', '/home/ada/.codex/config.toml'),
  agent('claude', 'Claude Code', ['/home/ada/.claude/skills'], '/home/ada/.claude.json'),
  agent('cursor', 'Cursor', 'C:\\Users\\ada\\.cursor\\skills', 'C:\\Users\\ada\\.cursor\\mcp.json'),
];

const REVISION = '0123456789abcdef0123456789abcdef01234567';

function plan(install: Item['install'], targets: string[] = [], native = true, fields: Partial<Item> = {}) {
  return installPlan({ item: makeItem({ id: 'x', name: 'pdf-tools', install, ...fields }), agents: AGENTS, targets, native });
}

describe('install plan', () => {
  it.each<[string, Item['install'], string, string]>([
    ['a registry recipe', { kind: 'skill', provider: 'clawhub', owner: 'ada', slug: 'pdf' }, 'Source file', 'clawhub.ai/ada/pdf · SKILL.md'],
    ['a directory', { kind: 'skill', repo: 'a/b', revision: REVISION, directory: 'skills/pdf' }, 'Source file', 'skills/pdf/SKILL.md'],
    ['an empty directory', { kind: 'skill', repo: 'a/b', revision: REVISION, directory: '' }, 'Source file', 'SKILL.md'],
    ['the root directory', { kind: 'skill', repo: 'a/b', revision: REVISION, directory: '.' }, 'Source file', 'SKILL.md'],
    ['an MCP URL', { kind: 'mcp', config: { type: 'http', url: 'https://mcp.example/sse' } }, 'MCP endpoint', 'https://mcp.example/sse'],
    ['a command with arguments', { kind: 'mcp', config: { type: 'stdio', command: 'npx', args: ['-y', 'pdf-mcp@1.2'] } }, 'Command the agent runs', 'npx -y pdf-mcp@1.2'],
    ['an MCP recipe without either', { kind: 'mcp', config: { type: 'stdio' } }, 'Command the agent runs', 'See the source'],
  ])('%s', (_name, install, label, value) => {
    expect(plan(install)?.source).toEqual({ label, value });
  });

  it('has no plan without a recipe', () => {
    expect(plan(null)).toBeNull();
  });

  it('lists the targets in the order of the overview, with each folder’s own separator', () => {
    const skill = plan({ kind: 'skill', repo: 'a/b', revision: REVISION, directory: '.' }, ['cursor', 'codex', 'claude']);
    expect(skill?.destinations).toEqual([
      { agentId: 'codex', name: 'Codex', path: '/home/ada/.agents/skills/pdf-tools' },
      { agentId: 'claude', name: 'Claude Code', path: '/home/ada/.claude/skills/pdf-tools' },
      { agentId: 'cursor', name: 'Cursor', path: 'C:\\Users\\ada\\.cursor\\skills\\pdf-tools' },
    ]);
    expect(skill?.revision).toBe(REVISION);
    const registry = plan({ kind: 'skill', provider: 'clawhub', owner: 'ada', slug: 'pdf' }, ['codex']);
    expect(registry?.destinations).toEqual([{ agentId: 'codex', name: 'Codex', path: '/home/ada/.agents/skills/pdf' }]);
    const mcp = plan({ kind: 'mcp', config: { type: 'http', url: 'https://mcp.example' } }, ['claude', 'codex']);
    expect(mcp?.destinations).toEqual([
      { agentId: 'codex', name: 'Codex', path: '/home/ada/.codex/config.toml' },
      { agentId: 'claude', name: 'Claude Code', path: '/home/ada/.claude.json' },
    ]);
    expect(mcp?.subtitle).toBe('Connection and config files');
  });

  it('says what to do without targets, and what a plain browser cannot show', () => {
    const recipe = { kind: 'skill', repo: 'a/b', revision: REVISION, directory: '.' };
    expect(plan(recipe)?.destinations).toBe('Choose an agent under Install to.');
    expect(plan(recipe, ['codex'], false)?.destinations).toBe('Local folders are shown in the desktop app.');
    setLanguage('tr');
    expect(plan(recipe)?.destinations).toBe('“Kurulacak ajanlar” altından bir ajan seç.');
  });
});

describe('description fold', () => {
  it.each([
    ['at the limit', 'a'.repeat(DESCRIPTION_FOLD), false],
    ['one past it', 'a'.repeat(DESCRIPTION_FOLD + 1), true],
  ])('%s', (_name, text, folds) => {
    expect(foldedText(text) !== text).toBe(folds);
  });

  it('cuts at 240 characters and marks the cut', () => {
    expect(foldedText(`${'word '.repeat(60)}end`)).toBe(`${'word '.repeat(48).trimEnd()}…`);
  });
});
