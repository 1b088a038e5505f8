// How the reports section words its data: the report skill's badge, status line and path, the
// local figures, the skill keys, the outbox line and the texts of the actions, in both languages.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n/language';
import type { ReportAgentStatus, ReportSetup, ReportsSummary, UsageRow } from '../../../../src/ipc';
import { emptyReportsSummary } from '../../../../src/ipc';
import {
  outboxText,
  ratingText,
  shownSkillRows,
  skillKeyText,
  successText,
  syncDateText,
  syncDoneText,
  tokensText,
  uploadDoneText,
} from '../../../../src/screens/agents/report-figures';
import {
  agentDoneText,
  agentErrorLines,
  homeShortPath,
  reportStateBadge,
  reportStatusLine,
  shownReportPath,
} from '../../../../src/screens/agents/report-skill-text';

afterEach(() => setLanguage('en'));

function status(change: Partial<ReportAgentStatus> = {}): ReportAgentStatus {
  return { agentId: 'codex', name: 'Codex', enabled: true, state: 'current', path: '/home/ada/.codex/skills/zuv-report', sharedWith: [], ...change };
}

function setup(agents: ReportAgentStatus[]): ReportSetup {
  return { collect: true, off: [], agents };
}

function row(change: Partial<UsageRow> = {}): UsageRow {
  return { key: 'all', reports: 3, success: 67, rating: 4.33, tokens: 1501, ...change };
}

function summary(change: Partial<ReportsSummary> = {}): ReportsSummary {
  return { ...emptyReportsSummary(), ...change };
}

describe('the state badge', () => {
  it.each<[string, Partial<ReportAgentStatus>, string, string, string, boolean]>([
    ['foreign, even when enabled', { state: 'foreign' }, 'Not ours', 'Bize ait değil', 'danger', false],
    ['foreign and off', { state: 'foreign', enabled: false }, 'Not ours', 'Bize ait değil', 'danger', false],
    ['enabled and current', {}, 'On', 'Açık', 'success', true],
    ['enabled and outdated', { state: 'outdated' }, 'Outdated', 'Eski', 'warning', false],
    ['enabled and missing', { state: 'missing', path: undefined }, 'Missing', 'Eksik', 'neutral', false],
    ['off with a current copy', { enabled: false }, 'Off', 'Kapalı', 'neutral', false],
    ['off and outdated', { enabled: false, state: 'outdated' }, 'Off', 'Kapalı', 'neutral', false],
  ])('%s', (_name, change, english, turkish, tone, check) => {
    expect(reportStateBadge(status(change))).toEqual({ text: english, tone, check });
    setLanguage('tr');
    expect(reportStateBadge(status(change))).toEqual({ text: turkish, tone, check });
  });
});

describe('the status line', () => {
  // Claude Code shares Codex's folder; Oh My Pi is known only by the table of names; "zed" by none.
  const claude = status({ agentId: 'claude', name: 'Claude Code' });
  it.each<[string, Partial<ReportAgentStatus>, string, string]>([
    [
      'foreign',
      { state: 'foreign', sharedWith: ['claude'] },
      'Another skill already uses the name zuv-report here. ZUV leaves it alone.',
      'Burada zuv-report adını başka bir skill kullanıyor. ZUV ona dokunmaz.',
    ],
    [
      'enabled and missing',
      { state: 'missing', path: undefined },
      'Not in place yet. ZUV adds it again when the app starts.',
      'Henüz yerinde değil. ZUV uygulama açılınca yeniden ekler.',
    ],
    ['enabled and shared, names from the setup, the table, else the id', { sharedWith: ['claude', 'omp', 'zed'] }, 'Shared with Claude Code, Oh My Pi, zed', 'Claude Code, Oh My Pi, zed ile ortak'],
    ['enabled and outdated with its own copy', { state: 'outdated' }, 'Its own copy', 'Kendi kopyası'],
    [
      'off, still reading a shared current copy',
      { enabled: false, sharedWith: ['claude'] },
      'Still reads the copy it shares with Claude Code. Its reports are ignored.',
      'Claude Code ile paylaştığı kopyayı hâlâ okuyor. Raporları yok sayılır.',
    ],
    ['off with a current copy of its own', { enabled: false }, 'No report skill. Its reports are not collected.', 'Rapor skill’i yok. Raporları toplanmaz.'],
    ['off with a shared outdated copy', { enabled: false, state: 'outdated', sharedWith: ['claude'] }, 'No report skill. Its reports are not collected.', 'Rapor skill’i yok. Raporları toplanmaz.'],
  ])('%s', (_name, change, english, turkish) => {
    const agent = status(change);
    expect(reportStatusLine(agent, setup([agent, claude]))).toBe(english);
    setLanguage('tr');
    expect(reportStatusLine(agent, setup([agent, claude]))).toBe(turkish);
  });
});

describe('the path', () => {
  it.each([
    ['C:\\Users\\someone\\.claude\\skills\\zuv-report', '~/.claude/skills/zuv-report'],
    ['/home/ada/.codex/skills/zuv-report', '~/.codex/skills/zuv-report'],
    ['/home/ada/.config/opencode/skills/zuv-report', '~/.config/opencode/skills/zuv-report'],
    ['/home/ada/../.gemini/skills/zuv-report', '~/.gemini/skills/zuv-report'],
    ['/srv/skills/zuv-report', '/srv/skills/zuv-report'],
    ['D:\\skills\\zuv-report', 'D:/skills/zuv-report'],
  ])('%s reads %s', (path, shown) => {
    expect(homeShortPath(path)).toBe(shown);
  });

  it('is shown for a copy that is on or in the way, not for an agent switched off', () => {
    expect(shownReportPath(status())).toBe('/home/ada/.codex/skills/zuv-report');
    expect(shownReportPath(status({ enabled: false, state: 'foreign' }))).toBe('/home/ada/.codex/skills/zuv-report');
    expect(shownReportPath(status({ enabled: false }))).toBe('');
    expect(shownReportPath(status({ state: 'missing', path: undefined }))).toBe('');
  });
});

describe('the switches’ texts', () => {
  it('lists every agent with an error on a line of its own, in the setup’s order', () => {
    const agents = [
      status({ agentId: 'codex', name: 'Codex', error: 'Klasöre yazılamadı: /home/ada/.codex/skills' }),
      status({ agentId: 'claude', name: 'Claude Code' }),
      status({ agentId: 'gemini', name: 'Gemini CLI', error: 'The zuv-report folder holds other files. It was left unchanged.' }),
      status({ agentId: 'cursor', name: 'Cursor', error: '' }),
    ];
    expect(agentErrorLines(setup(agents))).toBe(
      'Codex: Klasöre yazılamadı: /home/ada/.codex/skills\nGemini CLI: The zuv-report folder holds other files. It was left unchanged.',
    );
    expect(agentErrorLines(setup([status()]))).toBe('');
  });

  it('words an agent switched on and off', () => {
    expect(agentDoneText('Codex', true)).toBe('Reports from Codex are on.');
    expect(agentDoneText('Codex', false)).toBe('Reports from Codex are off.');
    setLanguage('tr');
    expect(agentDoneText('Codex', true)).toBe('Codex raporları açık.');
    expect(agentDoneText('Codex', false)).toBe('Codex raporları kapalı.');
  });
});

describe('the figures', () => {
  it.each<[string, Partial<UsageRow>, string, string, string]>([
    ['the worked example', {}, '67%', '4.3', '1,501'],
    ['a rating of exactly four', { rating: 4 }, '67%', '4', '1,501'],
    ['a rating that rounds up', { rating: 4.96, success: 100, tokens: 12 }, '100%', '5', '12'],
    ['nothing known', { success: null, rating: null, tokens: null }, '—', '—', '—'],
    ['zero', { success: 0, rating: 0, tokens: 0 }, '0%', '0', '0'],
  ])('%s', (_name, change, success, rating, tokens) => {
    expect([successText(row(change)), ratingText(row(change)), tokensText(row(change))]).toEqual([success, rating, tokens]);
  });

  it('writes them for the Turkish locale', () => {
    setLanguage('tr');
    expect([successText(row()), ratingText(row()), tokensText(row())]).toEqual(['%67', '4,3', '1.501']);
  });

  it('strips the kind from a skill key and nothing else', () => {
    expect(skillKeyText('k:pdf-tools')).toBe('pdf-tools');
    expect(skillKeyText('p:acme/notes')).toBe('acme/notes');
    expect(skillKeyText('u:c0ffee')).toBe('c0ffee');
    expect(skillKeyText('x:other')).toBe('x:other');
    expect(skillKeyText('k:k:twice')).toBe('k:twice');
    expect(skillKeyText('plain')).toBe('plain');
  });

  it('shows the first eight skill rows in the summary’s order', () => {
    const skills = Array.from({ length: 12 }, (_, index) => row({ key: `k:skill-${index}`, reports: 12 - index }));
    expect(shownSkillRows(summary({ skills })).map((entry) => entry.key)).toEqual(skills.slice(0, 8).map((entry) => entry.key));
    expect(shownSkillRows(summary({ skills: skills.slice(0, 3) }))).toHaveLength(3);
  });
});

describe('the outbox line', () => {
  const at = new Date(2026, 10, 8, 9, 5).getTime();
  const lastSync = { at, attempted: 3, sent: 2, rejected: 0, pending: 1, accepted: 2, duplicate: 0 };

  it.each<[string, Partial<ReportsSummary>, string, string]>([
    ['nothing yet', {}, '0 waiting · 0 sent', '0 bekliyor · 0 gönderildi'],
    ['with local reports', { pending: 1200, sent: 3, local: 2 }, '1,200 waiting · 3 sent · 2 kept on this computer', '1.200 bekliyor · 3 gönderildi · 2 bu bilgisayarda kalıyor'],
    ['with the last attempt', { pending: 1, sent: 2, lastSync }, '1 waiting · 2 sent · last attempt Nov 8, 2026', '1 bekliyor · 2 gönderildi · son deneme 8 Kas 2026'],
  ])('%s', (_name, change, english, turkish) => {
    expect(outboxText(summary(change))).toBe(english);
    setLanguage('tr');
    expect(outboxText(summary(change))).toBe(turkish);
  });

  it('says when the date of the last attempt is unknown', () => {
    expect(syncDateText(Number.NaN)).toBe('Unknown date');
    expect(syncDateText(9e15)).toBe('Unknown date');
    setLanguage('tr');
    expect(syncDateText(Number.NaN)).toBe('Tarih bilinmiyor');
  });
});

describe('the sharing texts', () => {
  const report = { at: 0, attempted: 2, sent: 2, rejected: 0, pending: 0, accepted: 2, duplicate: 0 };

  it.each<[string, number, string, string]>([
    ['one', 1, '1 report sent.', '1 rapor gönderildi.'],
    ['two', 2, '2 reports sent.', '2 rapor gönderildi.'],
    ['none', 0, '0 reports sent.', '0 rapor gönderildi.'],
    ['many', 1234, '1,234 reports sent.', '1.234 rapor gönderildi.'],
  ])('counts %s sent', (_name, sent, english, turkish) => {
    expect(syncDoneText({ ...report, sent })).toBe(english);
    setLanguage('tr');
    expect(syncDoneText({ ...report, sent })).toBe(turkish);
  });

  it('puts the error of a run in place of the count', () => {
    expect(syncDoneText({ ...report, sent: 1, error: 'HTTP 503' })).toBe('Not sent yet: HTTP 503');
    setLanguage('tr');
    expect(syncDoneText({ ...report, error: 'HTTP 503' })).toBe('Henüz gönderilemedi: HTTP 503');
  });

  it('words the sharing switch', () => {
    expect(uploadDoneText(true)).toBe('Sharing is on. Reports are sent every ten minutes.');
    expect(uploadDoneText(false)).toBe('Sharing is off.');
    setLanguage('tr');
    expect(uploadDoneText(true)).toBe('Paylaşım açık. Raporlar on dakikada bir gönderilir.');
    expect(uploadDoneText(false)).toBe('Paylaşım kapalı.');
  });
});
