// @vitest-environment jsdom
// The update pieces over a loader whose fetches the test settles: the tool page's card and the
// dialog's fact share one fetch and both show once it settles, against the first install of
// the item; a list without a dated row, an id without a key and a failed load show nothing;
// a piece removed before its load settles leaves only the cache filled.
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Item } from '../../../../src/ipc/types';
import type { UpdateRow } from '../../../../src/ipc/update-types';
import { installedListStore } from '../../../../src/shell/workspace/installed-list-store';
import { createUpdateLoader, type UpdateLoader } from '../../../../src/screens/updates/update-cache';
import { ToolUpdates } from '../../../../src/screens/updates/tool-updates';
import { useLatestUpdate } from '../../../../src/screens/updates/use-latest-update';
import { type Rendered, renderElement } from '../../support/render-element';

let view: Rendered | null = null;
afterEach(() => {
  view?.unmount();
  view = null;
  installedListStore.publish([]);
});

function row(version: string, at: number | null, note: string | null = null): UpdateRow {
  return { skill: 'k:tool', title: 'Tool', version, at, note, auto: false, measure: null, measuredAt: null, before: null, after: null, post: null };
}

function fakeLoader() {
  const pending: { key: string; resolve: (rows: UpdateRow[]) => void; reject: (kind: string) => void }[] = [];
  const fetch = vi.fn(
    (key: string) =>
      new Promise<UpdateRow[]>((resolve, reject) => {
        pending.push({ key, resolve, reject: (kind) => reject({ kind }) });
      }),
  );
  const loader = createUpdateLoader({
    fetch,
    errorKind: (failure) => (failure as { kind: 'server' }).kind,
    storage: () => null,
    online: () => true,
  });
  return { loader, fetch, pending };
}

const item = (id: string) => ({ id, name: 'Tool' }) as Item;

function Fact({ itemId, loader }: { itemId: string; loader: UpdateLoader }) {
  const fact = useLatestUpdate(itemId, loader);
  return <output data-fact="">{fact ? `${fact.newSinceInstall ? 'New ' : ''}${fact.value}|${fact.note ?? ''}` : 'none'}</output>;
}

async function settle(resolve: () => void): Promise<void> {
  await act(async () => {
    resolve();
    await new Promise((done) => setTimeout(done, 0));
  });
}

const record = (at: string) => ({ id: `r-${at}`, itemId: 'zuv-live:tool', agentId: 'claude', name: 'Tool', type: 'skill', at, path: '', createdMap: false, disabled: false });

describe('the card and the fact of one item', () => {
  it('share one fetch and show the latest update against the first install', async () => {
    installedListStore.publish([record('2026-12-08T00:00:00Z'), record('2026-12-01T00:00:00')]);
    const { loader, fetch, pending } = fakeLoader();
    view = renderElement(
      <>
        <ToolUpdates item={item('zuv-live:tool')} loader={loader} />
        <Fact itemId="zuv-live:tool" loader={loader} />
      </>,
    );
    expect(fetch.mock.calls).toEqual([['k:tool']]);
    expect(view.container.querySelector('[data-card="updates"]')).toBeNull();
    expect(view.container.querySelector('[data-fact]')?.textContent).toBe('none');
    await settle(() => pending[0]?.resolve([row('2.0', Date.parse('2026-12-05T00:00:00Z') / 1000, 'Faster.'), row('1.0', Date.parse('2026-11-01T00:00:00Z'))]));
    const card = view.container.querySelector('[data-card="updates"]');
    expect(card?.querySelector('.up-fresh')?.textContent).toBe('New since your installYou installed it on Dec 1, 2026.');
    expect(card?.querySelector('.up-earlier summary')?.textContent).toBe('Earlier updates (1)');
    expect(view.container.querySelector('[data-fact]')?.textContent).toBe('New 2.0 · Dec 5, 2026|Faster.');
  });

  it('shows no "New" when the update came before the first install', async () => {
    installedListStore.publish([record('2026-12-08T00:00:00Z')]);
    const { loader, pending } = fakeLoader();
    view = renderElement(
      <>
        <ToolUpdates item={item('zuv-live:tool')} loader={loader} />
        <Fact itemId="zuv-live:tool" loader={loader} />
      </>,
    );
    await settle(() => pending[0]?.resolve([row('2.0', Date.parse('2026-12-05T00:00:00Z'))]));
    expect(view.container.querySelector('.up-fresh')).toBeNull();
    expect(view.container.querySelector('[data-fact]')?.textContent).toBe('2.0 · Dec 5, 2026|');
  });

  it.each<[string, (pending: ReturnType<typeof fakeLoader>['pending']) => void]>([
    ['an empty list', (pending) => pending[0]?.resolve([])],
    ['a list without a dated row', (pending) => pending[0]?.resolve([row('2.0', null)])],
    ['a failed load', (pending) => pending[0]?.reject('server')],
  ])('show nothing for %s', async (_, answer) => {
    const { loader, pending } = fakeLoader();
    view = renderElement(
      <>
        <ToolUpdates item={item('zuv-live:tool')} loader={loader} />
        <Fact itemId="zuv-live:tool" loader={loader} />
      </>,
    );
    await settle(() => answer(pending));
    expect(view.container.querySelector('[data-card]')).toBeNull();
    expect(view.container.querySelector('[data-fact]')?.textContent).toBe('none');
  });

  it('asks nothing for an id without a key', () => {
    const { loader, fetch } = fakeLoader();
    view = renderElement(<ToolUpdates item={item('zuv-pick:tool')} loader={loader} />);
    expect(fetch).not.toHaveBeenCalled();
  });

  it('fills only the cache when the piece is gone before its load settles', async () => {
    const { loader, pending } = fakeLoader();
    view = renderElement(<ToolUpdates item={item('zuv-live:tool')} loader={loader} />);
    view.unmount();
    view = null;
    const before = loader.changes.get();
    await settle(() => pending[0]?.resolve([row('2.0', 1_766_000_000)]));
    expect(loader.cached('k:tool')?.items).toHaveLength(1);
    expect(loader.changes.get()).toBe(before);
  });
});
