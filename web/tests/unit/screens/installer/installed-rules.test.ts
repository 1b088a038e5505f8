// The installed-tools table's rules: the search over name, agent and path with Turkish
// lower-casing, the type filter, the names shown for hand-written records, the description and
// the status line, in English and Turkish.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n/language';
import type { InstalledRecord } from '../../../../src/ipc/types';
import {
  filterInstalled,
  installedDescription,
  installedStatus,
  shownName,
  toggleLabel,
  type TypeFilter,
} from '../../../../src/screens/installer/installed-rules';

afterEach(() => setLanguage('en'));

function record(id: string, change: Partial<InstalledRecord> = {}): InstalledRecord {
  return { id, itemId: `item-${id}`, agentId: 'claude', name: id, type: 'skill', at: '2026-12-17T10:00:00Z', path: `/home/ada/.claude/skills/${id}`, createdMap: false, disabled: false, ...change };
}

const RECORDS = [
  record('pdf-tools', { name: 'PDF Tools' }),
  record('github', { name: 'GitHub MCP', type: 'mcp', agentId: 'codex', path: '/home/ada/.codex/config.toml' }),
  record('istanbul', { name: 'İstanbul Guide', agentId: 'cursor', path: '/home/ada/.cursor/skills/istanbul' }),
  record('irmak', { name: 'IRMAK', agentId: 'omp', path: '/home/ada/.omp/agent/skills/river' }),
  record('old', { name: 'Old Format', type: 'prompt', agentId: 'unknown-agent', path: '' }),
];

const ids = (records: readonly InstalledRecord[]) => records.map((entry) => entry.id);

describe('the search and the type filter', () => {
  it.each<[string, string, TypeFilter, string[]]>([
    ['an empty query keeps all', '  ', 'all', ['pdf-tools', 'github', 'istanbul', 'irmak', 'old']],
    ['two words must both occur across the fields', 'pdf claude', 'all', ['pdf-tools']],
    ['two words from name and path', 'github config.toml', 'all', ['github']],
    ['a word in no field drops the record', 'pdf codex', 'all', []],
    ['the agent display name is searched', 'code', 'all', ['github', 'pdf-tools']],
    ['an unknown agent is searched by its id', 'unknown-agent', 'all', ['old']],
    ['a capital I of the query is a dotless ı', 'IRMAK', 'all', ['irmak']],
    ['a dotless ı of the query finds the capital I of the name', 'ırmak', 'all', ['irmak']],
    ['a dotted i of the query does not find the capital I', 'irmak', 'all', []],
    ['a capital İ of the query finds the capital İ of the name', 'İSTANBUL', 'all', ['istanbul']],
    ['a dotted i of the query finds the capital İ of the name', 'istanbul guide', 'all', ['istanbul']],
    ['MCP keeps only type "mcp"', '', 'mcp', ['github']],
    ['skills keep every other type', '', 'skill', ['pdf-tools', 'istanbul', 'irmak', 'old']],
    ['filter and search together', 'ada', 'mcp', ['github']],
  ])('%s', (_, query, type, expected) => {
    expect(new Set(ids(filterInstalled(RECORDS, query, type)))).toEqual(new Set(expected));
  });

  it('keeps the records in their order', () => {
    expect(ids(filterInstalled(RECORDS, 'home', 'skill'))).toEqual(['pdf-tools', 'istanbul', 'irmak']);
  });

  it('lower-cases a capital I of the query to a dotless ı, which a path with a dotted i does not hold', () => {
    expect(ids(filterInstalled([record('a', { name: 'x', path: '/skills/a' })], 'SKILLS', 'all'))).toEqual([]);
    expect(ids(filterInstalled([record('a', { name: 'x', path: '/skılls/a' })], 'SKILLS', 'all'))).toEqual(['a']);
  });
});

describe('names of hand-written records', () => {
  it.each<[Partial<InstalledRecord>, string]>([
    [{ name: 'PDF Tools' }, 'PDF Tools'],
    [{ name: '   ' }, 'item-x'],
    [{ name: '', itemId: '' }, '—'],
  ])('%j shows as %s', (change, expected) => {
    expect(shownName(record('x', change))).toBe(expected);
  });
});

describe('texts', () => {
  it.each<['en' | 'tr', readonly InstalledRecord[], string]>([
    ['en', [], 'Skills and MCP servers ZUV installs show up here.'],
    ['en', [record('a')], 'Skills and MCP servers ZUV installed, across 1 agent.'],
    ['en', RECORDS, 'Skills and MCP servers ZUV installed, across 5 agents.'],
    ['tr', [], 'ZUV’nin kurduğu skill ve MCP sunucuları burada görünür.'],
    ['tr', [record('a'), record('b')], 'ZUV’nin 1 ajana kurduğu skill ve MCP sunucuları.'],
  ])('the description in %s', (language, records, expected) => {
    setLanguage(language);
    expect(installedDescription(records)).toBe(expected);
  });

  it.each<['en' | 'tr', Parameters<typeof installedStatus>[0], string]>([
    ['en', { opening: true, busy: true, message: 'x', shown: 1, total: 2 }, 'Opening tool details…'],
    ['en', { opening: false, busy: true, message: 'x', shown: 1, total: 2 }, 'Updating tool…'],
    ['en', { opening: false, busy: false, message: 'Installed list updated.', shown: 1, total: 2 }, 'Installed list updated.'],
    ['en', { opening: false, busy: false, message: '', shown: 1, total: 1200 }, '1 of 1,200'],
    ['tr', { opening: true, busy: false, message: '', shown: 1, total: 2 }, 'Araç ayrıntıları açılıyor…'],
    ['tr', { opening: false, busy: true, message: '', shown: 1, total: 2 }, 'Araç güncelleniyor…'],
    ['tr', { opening: false, busy: false, message: '', shown: 3, total: 1200 }, '1.200 kurulumdan 3'],
  ])('the status line in %s: %j', (language, input, expected) => {
    setLanguage(language);
    expect(installedStatus(input)).toBe(expected);
  });

  it.each<['en' | 'tr', boolean, string]>([
    ['en', false, 'Turn PDF off in Codex'],
    ['en', true, 'Turn PDF on in Codex'],
    ['tr', false, 'PDF aracını Codex ajanında kapat'],
    ['tr', true, 'PDF aracını Codex ajanında aç'],
  ])('the toggle label in %s with disabled %s', (language, disabled, expected) => {
    setLanguage(language);
    expect(toggleLabel('PDF', 'Codex', disabled)).toBe(expected);
  });
});
