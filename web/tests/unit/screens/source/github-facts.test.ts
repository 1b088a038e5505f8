// What the GitHub view's hero and notes say for pinned, unpinned and preview items.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import type { SourceAnswer } from '../../../../src/ipc';
import { commitsNote, githubHeroStats, installRevisionText, releaseRevisionNote } from '../../../../src/screens/source/github-facts';
import { readOverview } from '../../../../src/screens/source/source-data';
import { makeItem } from '../../support/items';

afterEach(() => setLanguage('en'));

const PIN = '0123456789abcdef0123456789abcdef01234567';
const RESOLVED = 'fedcba9876543210fedcba9876543210fedcba98';

function meta(revision: string, license: string | null = 'Apache-2.0'): { answer: SourceAnswer; overview: ReturnType<typeof readOverview> } {
  const data = { repo: 'acme/tools', root: '', revision, pinned: false, license, url: null };
  return { answer: { data, fetchedAt: Date.UTC(2025, 0, 2, 12) / 1000, stale: false, warning: null }, overview: readOverview(data) };
}

describe('hero statistics', () => {
  it('shows a pinned revision from the recipe before the overview arrives', () => {
    const item = makeItem({ id: 'a', install: { kind: 'skill', revision: PIN }, license: 'MIT' });
    expect(githubHeroStats(item, null, null, true)).toEqual([
      { label: 'License', value: 'MIT' },
      { label: 'Pinned revision', value: '0123456' },
      { label: 'Fetched', value: '—' },
    ]);
  });

  it('takes the resolved revision and the licence of the overview for an unpinned item', () => {
    const item = makeItem({ id: 'a', install: { kind: 'skill' }, stars: 1, license: 'MIT' });
    const { answer, overview } = meta(RESOLVED);
    expect(githubHeroStats(item, answer, overview, true)).toEqual([
      { label: 'Stars', value: '1', title: '1 GitHub star' },
      { label: 'License', value: 'Apache-2.0' },
      { label: 'Revision', value: 'fedcba9' },
      { label: 'Fetched', value: 'Jan 2, 2025' },
    ]);
  });

  it('shows no revision for the preview’s zeros and says it is a preview', () => {
    const item = makeItem({ id: 'a', stars: 12_840 });
    const { answer, overview } = meta('0'.repeat(40), null);
    expect(githubHeroStats(item, answer, overview, false)).toEqual([
      { label: 'Stars', value: '12.8K', title: '12,840 GitHub stars' },
      { label: 'License', value: '—' },
      { label: 'Revision', value: '—' },
      { label: 'Source', value: 'Preview' },
    ]);
    setLanguage('tr');
    expect(githubHeroStats(item, answer, overview, false)[0]).toEqual({ label: 'Yıldız', value: '12,8\u00a0B', title: '12.840 GitHub yıldızı' });
  });
});

describe('revision texts', () => {
  it.each([
    [{ kind: 'skill', revision: PIN }, '0123456789ab', 'Installing uses the revision pinned in the catalog.'],
    [{ kind: 'skill' }, 'Resolved from source', 'This catalog entry has no pinned revision.'],
    [{ kind: 'mcp', config: {} }, 'HTTP connection', 'The install plan names the revision used.'],
    [null, 'Source guide', 'The install plan names the revision used.'],
  ] as const)('recipe %j', (install, revision, note) => {
    const item = makeItem({ id: 'a', install: install as never });
    expect(installRevisionText(item)).toBe(revision);
    expect(releaseRevisionNote(item)).toBe(note);
  });

  it('names the skill folder of the commits in each language', () => {
    expect(commitsNote('skills/pdf')).toBe('Latest commits in skills/pdf.');
    expect(commitsNote('')).toBe('Latest repository commits.');
    setLanguage('tr');
    expect(commitsNote('skills/pdf')).toBe('skills/pdf klasörünün son commit’leri.');
    expect(commitsNote('')).toBe('Deponun son commit’leri.');
  });
});
