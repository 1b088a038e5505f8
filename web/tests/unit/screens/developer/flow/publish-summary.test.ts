import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import { ALL_AGENT_IDS, new_draft, update_draft, type SkillDraft } from '../../../../../src/screens/developer/drafts';
import {
  earnings_per_sale_text,
  files_summary_text,
  price_choices,
  publish_summary,
  sent_before_text,
  works_with_text,
} from '../../../../../src/screens/developer/flow/publish-summary';

afterEach(() => setLanguage('en'));

function draft(change: Partial<SkillDraft> = {}, source: 'write' | 'github' = 'write'): SkillDraft {
  const made = update_draft(new_draft(source, 1000), { title: '  Code review ', summary: ' Reviews a pull request. ', agents: ['claude'] }, true, 1000);
  return { ...made, ...change };
}

const rows = (of: SkillDraft) => publish_summary(of).map(({ key, value }) => [key, value]);

describe('price choices and the earnings line', () => {
  it('offers 10 to 100 credits in steps of 10', () => {
    expect(price_choices()).toEqual([10, 20, 30, 40, 50, 60, 70, 80, 90, 100]);
  });

  // (price − floor(price × 0.015)) × 0.02 dollars, always with two decimals.
  it.each<[number, string]>([
    [10, '$0.20'],
    [20, '$0.40'],
    [30, '$0.60'],
    [40, '$0.80'],
    [50, '$1.00'],
    [60, '$1.20'],
    [70, '$1.38'],
    [80, '$1.58'],
    [90, '$1.78'],
    [100, '$1.98'],
  ])('%i credits earn about %s per sale', (price, text) => {
    expect(earnings_per_sale_text(price)).toBe(text);
  });

  it('uses the Turkish currency format in Turkish', () => {
    setLanguage('tr');
    expect(earnings_per_sale_text(70)).toMatch(/^\$1,38$/u);
  });
});

describe('works_with_text', () => {
  it.each<[string, string[], string]>([
    ['none', [], '—'],
    ['one', ['claude'], 'Claude Code'],
    ['four joined', ['claude', 'codex', 'cursor', 'gemini'], 'Claude Code, Codex, Cursor, Gemini CLI'],
    ['five shortened', ['claude', 'codex', 'cursor', 'gemini', 'pi'], 'Claude Code, Codex, Cursor and 2 more'],
    ['an unknown id shows itself', ['nobody-agent'], 'nobody-agent'],
    ['all', [...ALL_AGENT_IDS], 'All agents'],
  ])('%s', (_, agents, text) => {
    expect(works_with_text(agents)).toBe(text);
  });
});

describe('files_summary_text', () => {
  it.each<[string, SkillDraft['files'], string]>([
    ['SKILL.md alone', [], 'SKILL.md, 1.5 KB'],
    ['one more file', [{ id: 'a', path: 'a.md', content: 'x'.repeat(500) }], 'SKILL.md and 1 more file, 2 KB'],
    ['two more files', [{ id: 'a', path: 'a.md', content: '' }, { id: 'b', path: 'b.md', content: 'é' }], 'SKILL.md and 2 more files, 1.5 KB'],
  ])('%s', (_, files, text) => {
    expect(files_summary_text({ skill: 'x'.repeat(1500), files })).toBe(text);
  });
});

describe('publish_summary', () => {
  it('shows a free written draft with its category, trimmed texts and repository', () => {
    expect(rows(draft({ repo: 'https://github.com/Ada/Code-Review' }))).toEqual([
      ['name', 'Code review'],
      ['summary', 'Reviews a pull request.'],
      ['category', expect.any(String)],
      ['agents', 'Claude Code'],
      ['from', 'github.com/ada/code-review'],
      ['price', 'Free'],
    ]);
  });

  it('shows a dash for a missing summary and a repository that is not one yet', () => {
    const shown = Object.fromEntries(rows(draft({ summary: '   ', repo: 'not a repo' })));
    expect(shown.summary).toBe('—');
    expect(shown.from).toBe('—');
  });

  it('shows a paid draft with its files and price in credits instead of a repository', () => {
    const shown = rows(draft({ pricing: 'paid', price: 40, repo: 'ada/ignored', skill: 'x'.repeat(2000), files: [] }));
    expect(shown.map(([key]) => key)).toEqual(['name', 'summary', 'category', 'agents', 'files', 'price']);
    expect(Object.fromEntries(shown)).toMatchObject({ files: 'SKILL.md, 2 KB', price: '40 credits' });
  });

  it('shows a GitHub draft free from its repository, without a category, whatever its stored pricing', () => {
    const shown = rows(draft({ pricing: 'paid', repo: 'ada/notes' }, 'github'));
    expect(shown.map(([key]) => key)).toEqual(['name', 'summary', 'agents', 'from', 'price']);
    expect(Object.fromEntries(shown)).toMatchObject({ from: 'github.com/ada/notes', price: 'Free' });
  });

  it('speaks Turkish', () => {
    setLanguage('tr');
    const shown = Object.fromEntries(rows(draft({ pricing: 'paid', price: 30, files: [{ id: 'a', path: 'a.md', content: '' }] })));
    expect(shown.price).toBe('30 kredi');
    expect(shown.files).toMatch(/^SKILL\.md ve 1 dosya daha, /u);
  });
});

describe('sent_before_text', () => {
  const SENT = Date.UTC(2026, 2, 5, 12);
  it.each([
    ['never sent', { submittedAt: null, updatedAt: SENT }, 'en', null],
    ['sent and unchanged', { submittedAt: SENT, updatedAt: SENT }, 'en', 'You sent this on March 5. Publishing again sends it for review again.'],
    ['sent and unchanged, in Turkish', { submittedAt: SENT, updatedAt: SENT }, 'tr', 'Bunu 5 Mart tarihinde gönderdin. Yeniden yayınlamak onu tekrar incelemeye gönderir.'],
    ['edited after sending', { submittedAt: SENT, updatedAt: SENT + 1 }, 'en', 'Changed since you sent it. Publish again to send the new version for review.'],
  ] as const)('%s', (_name, times, language, expected) => {
    setLanguage(language);
    expect(sent_before_text(times)).toBe(expected);
  });
});
