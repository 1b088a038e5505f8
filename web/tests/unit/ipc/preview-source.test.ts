// The browser preview's source answers: built at once from the catalogue item, marked with the
// preview's warning, one shape per section.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../src/i18n';
import { previewSourceAnswer } from '../../../src/ipc/preview';
import { makeItem } from '../support/items';

afterEach(() => setLanguage('en'));

const pinned = makeItem({
  id: 'skill:acme/tools:skills/pdf',
  name: 'PDF tools',
  description: 'Reads PDFs.',
  repo: 'acme/tools',
  source: 'https://github.com/acme/tools',
  license: 'MIT',
  install: { kind: 'skill', directory: 'skills/pdf', revision: 'b'.repeat(40) },
});

describe('preview source answers', () => {
  it('marks every answer as a fresh preview in whole seconds', () => {
    const answer = previewSourceAnswer(pinned, 'overview', '');
    expect(answer.stale).toBe(false);
    expect(Number.isInteger(answer.fetchedAt)).toBe(true);
    expect(answer.warning).toBe('Browser preview. Live GitHub content loads in the desktop app.');
    setLanguage('tr');
    expect(previewSourceAnswer(pinned, 'files', '').warning).toBe('Arayüz önizlemesi · Canlı GitHub verisi yalnızca masaüstünde.');
  });

  it('answers the overview, the listing, a file and the history from the item', () => {
    expect(previewSourceAnswer(pinned, 'overview', '').data).toEqual({
      repo: 'acme/tools',
      root: 'skills/pdf',
      revision: 'b'.repeat(40),
      pinned: true,
      description: 'Reads PDFs.',
      defaultBranch: 'Preview',
      license: 'MIT',
      url: 'https://github.com/acme/tools',
    });
    expect(previewSourceAnswer(makeItem({ id: 'x', install: null }), 'overview', '').data).toMatchObject({ revision: '0'.repeat(40), pinned: false, root: '' });
    expect(previewSourceAnswer(pinned, 'files', 'skills/pdf').data).toEqual([
      { name: 'SKILL.md', path: 'skills/pdf/SKILL.md', type: 'file', size: 0, url: 'https://github.com/acme/tools' },
    ]);
    const file = previewSourceAnswer(pinned, 'file', 'skills/pdf/SKILL.md').data as { text: string; path: string };
    expect(file.path).toBe('skills/pdf/SKILL.md');
    expect(file.text.startsWith('# PDF tools\n\nReads PDFs.\n\n## Browser preview')).toBe(true);
    expect((previewSourceAnswer(pinned, 'repo-readme', '').data as { path: string }).path).toBe('README.md');
    expect(previewSourceAnswer(pinned, 'commits', '').data).toEqual([]);
    expect(previewSourceAnswer(pinned, 'releases', '').data).toEqual([]);
  });

  it('answers a registry record with the recipe’s endpoint', () => {
    const server = makeItem({
      id: 'mcp:acme',
      type: 'mcp',
      name: 'Weather',
      author: 'Acme',
      source: 'https://registry.modelcontextprotocol.io/v0.1/servers/acme',
      install: { kind: 'mcp', config: { url: 'https://weather.example/mcp' } },
    });
    expect(previewSourceAnswer(server, 'external', '').data).toMatchObject({
      kind: 'registry',
      title: 'Weather',
      owner: 'Acme',
      remotes: [{ type: 'streamable-http', url: 'https://weather.example/mcp' }],
      packages: [],
      readme: null,
    });
    const skill = makeItem({ id: 'skill:hub', source: 'https://clawhub.ai/acme/skills/pdf' });
    expect(previewSourceAnswer(skill, 'external', '').data).toMatchObject({ kind: 'clawhub', remotes: [] });
  });
});
