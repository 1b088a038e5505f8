// @vitest-environment jsdom
// The GitHub view on screen: the missing-document state and its two ways out, the preview's
// banner, and the stale banner that names the overview's warning with the section's time.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SourceAnswer } from '../../../../src/ipc';
import { SourceDetail } from '../../../../src/screens/source';
import { makeItem } from '../../support/items';
import { renderElement, type Rendered } from '../../support/render-element';

const REVISION = 'd'.repeat(40);
const item = makeItem({ id: 'skill:g', name: 'Tools', repo: 'acme/tools', source: 'https://github.com/acme/tools', install: { kind: 'skill', directory: 'skills/x', revision: REVISION } });

let rendered: Rendered | null = null;
beforeEach(() => {
  vi.stubGlobal(
    'IntersectionObserver',
    class {
      observe() {}
      disconnect() {}
    },
  );
});
afterEach(() => {
  rendered?.unmount();
  rendered = null;
  vi.unstubAllGlobals();
});

type Answers = (section: string, path: string) => Partial<SourceAnswer> & { data: unknown };

async function show(answers: Answers, options: { live?: boolean; onSection?: (section: string) => void } = {}) {
  const calls: string[] = [];
  const read = (_id: string, section: string, path = '') => {
    calls.push(`${section} ${path}`);
    return Promise.resolve({ fetchedAt: 1_765_963_800, stale: false, warning: null, ...answers(section, path) });
  };
  rendered = renderElement(
    <SourceDetail item={item} favorite={false} onToggleFavorite={() => undefined} section="overview" onSection={options.onSection ?? (() => undefined)} read={read} live={options.live ?? true} />,
  );
  await settle();
  return { root: rendered.container, calls };
}

async function settle() {
  await act(async () => {
    for (let turn = 0; turn < 10; turn += 1) await Promise.resolve();
  });
}

const overview = { repo: 'acme/tools', root: 'skills/x', revision: REVISION, pinned: true, url: 'https://github.com/acme/tools' };

function button(root: HTMLElement, text: string): HTMLButtonElement {
  const found = [...root.querySelectorAll('button')].find((candidate) => candidate.textContent === text);
  if (!found) throw new Error(`no button ${text}`);
  return found;
}

describe('the GitHub view', () => {
  it('names a folder without README or SKILL.md and offers the files and the repository document', async () => {
    const sections: string[] = [];
    const { root, calls } = await show(
      (section) => {
        if (section === 'overview') return { data: overview };
        if (section === 'files') return { data: [{ name: 'notes.txt', path: 'skills/x/notes.txt', type: 'file', size: 3 }] };
        return { data: { text: '# Repository', path: 'README.md', url: null, size: 12 } };
      },
      { onSection: (section) => sections.push(section) },
    );
    expect(root.querySelector('.ui-empty-title')?.textContent).toBe('This folder has no overview document.');
    act(() => button(root, 'Browse files').click());
    expect(sections).toEqual(['files']);
    act(() => button(root, 'Open repository document').click());
    await settle();
    expect(calls.at(-1)).toBe('repo-readme ');
    expect(root.querySelector('.source-markdown h2')?.textContent).toBe('Repository');
    act(() => button(root, 'SKILL.md').click());
    await settle();
    expect(root.querySelector('.ui-empty-title')?.textContent).toBe('This folder has no SKILL.md.');
  });

  it('in the preview says where live content loads, and shows the stamp as a preview', async () => {
    const { root } = await show((section) =>
      section === 'overview'
        ? { data: { ...overview, revision: '0'.repeat(40) } }
        : section === 'files'
          ? { data: [{ name: 'SKILL.md', path: 'skills/x/SKILL.md', type: 'file', size: 0 }] }
          : { data: { text: '# Tools', path: 'skills/x/SKILL.md', url: null, size: 0 } },
      { live: false },
    );
    expect(root.querySelector('.sv-banner[data-tone="info"]')).not.toBeNull();
    expect(root.querySelector('.sv-stamp')?.textContent).toMatch(/^Preview · /);
    expect(root.querySelector('.sv-viewer-size')).toBeNull();
  });

  it('keeps the warning banner for a stale overview under a fresh section answer', async () => {
    const { root } = await show((section) =>
      section === 'overview'
        ? { data: overview, stale: true, warning: 'Önbellekten.', fetchedAt: 1_600_000_000 }
        : section === 'files'
          ? { data: [{ name: 'SKILL.md', path: 'skills/x/SKILL.md', type: 'file', size: 0 }] }
          : { data: { text: 'Body', path: 'skills/x/SKILL.md', url: null, size: 4 } },
    );
    const banner = root.querySelector('.sv-banner[data-tone="warning"]');
    expect(banner?.querySelector('.sv-banner-warning')?.textContent).toBe('Önbellekten.');
    expect(banner?.querySelector('.sv-banner-time')?.textContent).toMatch(/^Last fetched: Dec 17, 2025/);
  });
});
