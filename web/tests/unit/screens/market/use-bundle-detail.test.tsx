// @vitest-environment jsdom
// The bundle sheet's detail: page 1 on open, a late answer of an older load or of a closed sheet
// dropped, a new bundle's load dropping the old detail, an e-mail change loading again, and the
// next page appended while a failed one keeps what is shown.
import { act } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { useBundleDetail } from '../../../../src/screens/market/use-bundle-detail';
import type { MarketLoaders } from '../../../../src/screens/market/market-loaders';
import { SiteFailure } from '../../../../src/ipc/site-call';
import { renderHook } from '../../support/render';

interface Input {
  id: string;
  open: boolean;
  email: string | null;
}

const openFor = (id: string): Input => ({ id, open: true, email: null });

/** A loader whose answers the test gives, in any order. */
function heldLoader() {
  const asked: { id: string; page: number; resolve: (value: unknown) => void; reject: (failure: unknown) => void }[] = [];
  const loaders: MarketLoaders = {
    loadBundles: async () => [],
    loadBundle: vi.fn((id: string, page: number) => new Promise((resolve, reject) => asked.push({ id, page, resolve, reject }))),
    unlock: async () => null,
  };
  return { loaders, asked };
}

const detail = (id: string, page: number, skills: string[], more = false) => ({ id, title: id, page, more, skills: skills.map((skill) => ({ id: skill })) });

async function answer(step: () => void): Promise<void> {
  await act(async () => {
    step();
    await Promise.resolve();
  });
}

describe('useBundleDetail', () => {
  it('drops an answer that comes after the bundle changed, and the old bundle’s detail', async () => {
    const { loaders, asked } = heldLoader();
    const hook = renderHook(({ id, open, email }: Input) => useBundleDetail(id, open, loaders, email), openFor('a'));
    await answer(() => asked[0]?.resolve(detail('a', 1, ['a1'])));
    expect(hook.value.detail?.id).toBe('a');
    hook.rerender({ id: 'b', open: true, email: null });
    expect(hook.value.detail).toBeNull();
    hook.rerender({ id: 'c', open: true, email: null });
    await answer(() => asked[1]?.resolve(detail('b', 1, ['b1'])));
    expect(hook.value.detail).toBeNull();
    await answer(() => asked[2]?.resolve(detail('c', 1, ['c1'])));
    expect(hook.value.detail?.id).toBe('c');
    hook.unmount();
  });

  it('drops an answer that comes after the sheet closed, and reloads on an e-mail change keeping the detail', async () => {
    const { loaders, asked } = heldLoader();
    const hook = renderHook(({ id, open, email }: Input) => useBundleDetail(id, open, loaders, email), openFor('a'));
    hook.rerender({ id: 'a', open: false, email: null });
    await answer(() => asked[0]?.resolve(detail('a', 1, ['a1'])));
    expect(hook.value.detail).toBeNull();
    hook.rerender({ id: 'a', open: true, email: null });
    await answer(() => asked[1]?.resolve(detail('a', 1, ['a1'])));
    hook.rerender({ id: 'a', open: true, email: 'ada@example.test' });
    expect(asked).toHaveLength(3);
    expect(hook.value.detail?.skills.map((skill) => skill.id)).toEqual(['a1']);
    hook.unmount();
  });

  it('appends the next page, and keeps the shown skills when a page fails', async () => {
    const { loaders, asked } = heldLoader();
    const hook = renderHook(({ id, open, email }: Input) => useBundleDetail(id, open, loaders, email), openFor('a'));
    await answer(() => asked[0]?.resolve(detail('a', 1, ['a1', 'a2'], true)));
    act(() => hook.value.more());
    expect(hook.value.loadingMore).toBe(true);
    expect(asked[1]).toMatchObject({ id: 'a', page: 2 });
    await answer(() => asked[1]?.resolve(detail('a', 2, ['a3'], true)));
    expect(hook.value.detail?.skills.map((skill) => skill.id)).toEqual(['a1', 'a2', 'a3']);
    expect(hook.value.detail?.page).toBe(2);
    act(() => hook.value.more());
    await answer(() => asked[2]?.reject(new SiteFailure({ kind: 'offline' })));
    expect(hook.value.error).toEqual({ kind: 'offline' });
    expect(hook.value.loadingMore).toBe(false);
    expect(hook.value.detail?.skills.map((skill) => skill.id)).toEqual(['a1', 'a2', 'a3']);
    hook.unmount();
  });
});
