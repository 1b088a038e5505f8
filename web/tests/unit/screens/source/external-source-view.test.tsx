// @vitest-environment jsdom
// The registry view of an item: its document or summary, release notes, statistics with and
// without counts, the stale banner and the failure panel.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SourceAnswer } from '../../../../src/ipc';
import { SourceDetail } from '../../../../src/screens/source';
import { makeItem } from '../../support/items';
import { renderElement, type Rendered } from '../../support/render-element';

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

const hub = makeItem({ id: 'skill:hub', name: 'Notes', description: 'From the catalogue.', source: 'https://clawhub.ai/acme/skills/notes', license: 'MIT' });

async function show(answer: Promise<SourceAnswer>, section = 'overview') {
  rendered = renderElement(
    <SourceDetail item={hub} favorite={false} onToggleFavorite={() => undefined} section={section} onSection={() => undefined} read={() => answer} live />,
  );
  await act(async () => {
    await answer.catch(() => undefined);
  });
  return rendered.container;
}

const envelope = (data: unknown, extra: Partial<SourceAnswer> = {}): SourceAnswer => ({ data, fetchedAt: 1_700_000_000, stale: false, warning: null, ...extra });

const stats = (root: HTMLElement) => [...root.querySelectorAll('.sv-stat')].map((stat) => stat.textContent);

describe('the registry view', () => {
  it('without a readme shows the summary as one paragraph, and the release notes as text', async () => {
    const root = await show(Promise.resolve(envelope({ kind: 'clawhub', summary: 'Record summary.', changelog: '- <b>fix</b>', version: '1.0.0' })));
    expect(root.querySelector('.sv-plain')?.textContent).toBe('Record summary.');
    expect(root.querySelector('[data-group="changelog"] pre')?.textContent).toBe('- <b>fix</b>');
    expect(root.querySelector('b')).toBeNull();
  });

  it('without a summary falls back to the catalogue description', async () => {
    const root = await show(Promise.resolve(envelope({ kind: 'clawhub' })));
    expect(root.querySelector('.sv-plain')?.textContent).toBe('From the catalogue.');
    expect(root.querySelector('.sv-title')?.textContent).toBe('Notes');
  });

  it('counts downloads with stats and lists licence, version and listing without', async () => {
    const withStats = await show(Promise.resolve(envelope({ kind: 'clawhub', stats: { downloads: 10_000, installs: 3, stars: 0 }, updatedAt: Date.UTC(2025, 5, 1, 12) })));
    expect(stats(withStats)).toEqual(['Downloads10K', 'Installs3', 'Stars0', 'Version—', 'UpdatedJun 1, 2025']);
    rendered?.unmount();
    const without = await show(Promise.resolve(envelope({ kind: 'clawhub', license: 'MIT-0', version: '2.0.0' })));
    expect(stats(without)).toEqual(['LicenseMIT-0', 'Version2.0.0', 'Listed onclawhub.ai']);
  });

  it('shows a stale record under the warning banner', async () => {
    const root = await show(Promise.resolve(envelope({ kind: 'clawhub', summary: 'Cached.' }, { stale: true, warning: 'Zaman aşımı.' })));
    expect(root.querySelector('.sv-banner')?.textContent).toBe('Showing cached content. Zaman aşımı.');
    expect(root.querySelector('.sv-plain')?.textContent).toBe('Cached.');
  });

  it('shows a failure with the command’s text in the technical details', async () => {
    const root = await show(Promise.reject('Bu kaynak uygulama içinde gösterilemiyor.'));
    expect(root.querySelector('.sv-failure-title')?.textContent).toBe('Content is unavailable');
    expect(root.querySelector('.sv-failure pre')?.textContent).toBe('Bu kaynak uygulama içinde gösterilemiyor.');
  });

  it('lists nothing for a record without endpoints, packages or repository', async () => {
    const root = await show(Promise.resolve(envelope({ kind: 'registry', remotes: [], packages: [] })), 'source');
    expect(root.querySelector('.sv-source .ui-empty-title')?.textContent).toBe('No endpoints or packages listed.');
  });
});
