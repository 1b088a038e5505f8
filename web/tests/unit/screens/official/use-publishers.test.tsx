// @vitest-environment jsdom
// The publishers directory: pages merged by id, the follow state of at most 50 ids, the
// optimistic follow undone on failure, sign-in before following, and late answers dropped.
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FollowResult, FollowState, Publisher, PublisherPage } from '../../../../src/ipc/official-types';
import { usePublishers, type PublishersState } from '../../../../src/screens/official/use-publishers';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

interface Deferred<T> {
  args: unknown[];
  answer: (value: T) => void;
  fail: (error: unknown) => void;
}

function recorder<T>() {
  const calls: Deferred<T>[] = [];
  const call = (...args: unknown[]) =>
    new Promise<T>((answer, fail) => {
      calls.push({ args, answer, fail });
    });
  return { calls, call };
}

const publisher = (id: string, fields: Partial<Publisher> = {}): Publisher => ({
  id,
  name: `Name ${id}`,
  handle: id,
  mate: null,
  avatar: null,
  tier: 0,
  partner: false,
  followers: 0,
  products: 0,
  repos: 0,
  url: null,
  since: null,
  community: null,
  staff: false,
  ...fields,
});
const pageOf = (ids: string[], next: number | null = null): PublisherPage => ({
  items: ids.map((id) => publisher(id)),
  next,
  counts: { all: 9, partner: 2, approved: 3 },
});

let root: Root;
let state: PublishersState;
let pages: ReturnType<typeof recorder<PublisherPage>>;
let follows: ReturnType<typeof recorder<FollowState>>;
let changes: ReturnType<typeof recorder<FollowResult>>;
let signIns: number;

function Probe({ canFollow }: { canFollow: boolean }) {
  state = usePublishers(canFollow, () => (signIns += 1), { loadPage: pages.call, loadFollowing: follows.call, follow: changes.call });
  return null;
}

const render = (canFollow: boolean) => act(() => root.render(<Probe canFollow={canFollow} />));
const settle = async <T,>(deferred: Deferred<T> | undefined, value: T) => act(async () => deferred!.answer(value));

beforeEach(() => {
  pages = recorder<PublisherPage>();
  follows = recorder<FollowState>();
  changes = recorder<FollowResult>();
  signIns = 0;
  root = createRoot(document.createElement('div'));
});

afterEach(() => {
  act(() => root.unmount());
  vi.restoreAllMocks();
});

describe('usePublishers', () => {
  it('merges a later page by id and asks the follow state of each page', async () => {
    render(true);
    expect(pages.calls[0]!.args).toEqual(['hepsi', 1]);
    await settle(pages.calls[0], pageOf(['a', 'b'], 2));
    expect(follows.calls[0]!.args).toEqual([['a', 'b']]);
    act(() => state.loadMore());
    expect(state.status).toBe('more');
    await settle(pages.calls[1], { items: [publisher('b', { name: 'dup' }), publisher('c')], next: null, counts: null });
    expect(state.items.map((row) => [row.id, row.name])).toEqual([
      ['a', 'Name a'],
      ['b', 'Name b'],
      ['c', 'Name c'],
    ]);
    expect(state.counts).toEqual({ all: 9, partner: 2, approved: 3 });
    expect(follows.calls[1]!.args).toEqual([['b', 'c']]);
  });

  it('asks the follow state of the first 50 listed once the user signs in', async () => {
    render(false);
    const ids = Array.from({ length: 60 }, (_, index) => `p${index}`);
    await settle(pages.calls[0], pageOf(ids));
    expect(follows.calls).toHaveLength(0);
    render(true);
    expect(follows.calls).toHaveLength(1);
    expect(follows.calls[0]!.args[0]).toEqual(ids.slice(0, 50));
    await settle(follows.calls[0], { following: ['p3'], me: 'p7' });
    expect(state.following.has('p3')).toBe(true);
    expect(state.me).toBe('p7');
  });

  it('follows at once, and takes the followers of the answer', async () => {
    render(true);
    await settle(pages.calls[0], pageOf(['a']));
    act(() => state.toggleFollow(state.items[0]!));
    expect(state.following.has('a')).toBe(true);
    expect(state.changing).toBe('a');
    expect(changes.calls[0]!.args).toEqual(['a', true]);
    act(() => state.toggleFollow(state.items[0]!));
    expect(changes.calls).toHaveLength(1);
    await settle(changes.calls[0], { following: true, followers: 12 });
    expect(state.items[0]!.followers).toBe(12);
    expect(state.message).toEqual({ text: 'You follow Name a.', danger: false });
  });

  it('undoes a refused follow with its text, and asks to sign in when the session is gone', async () => {
    render(true);
    await settle(pages.calls[0], pageOf(['a']));
    await settle(follows.calls[0], { following: ['a'], me: null });
    act(() => state.toggleFollow(state.items[0]!));
    expect(state.following.has('a')).toBe(false);
    await act(async () => changes.calls[0]!.fail({ kind: 'rateLimited' }));
    expect(state.following.has('a')).toBe(true);
    expect(state.message).toEqual({ text: 'Too many tries for now. Try again in a minute.', danger: true });
    expect(signIns).toBe(0);
    act(() => state.toggleFollow(state.items[0]!));
    await act(async () => changes.calls[1]!.fail({ kind: 'unauthenticated' }));
    expect(state.following.has('a')).toBe(true);
    expect(signIns).toBe(1);
  });

  it('asks to sign in and calls nothing when signed out', async () => {
    render(false);
    await settle(pages.calls[0], pageOf(['a']));
    act(() => state.toggleFollow(state.items[0]!));
    expect(signIns).toBe(1);
    expect(changes.calls).toHaveLength(0);
    expect(state.following.has('a')).toBe(false);
    expect(state.message?.text).toBe('Sign in to follow publishers.');
  });

  it('drops the late answer of the filter left behind', async () => {
    render(true);
    act(() => state.chooseFilter('partner'));
    expect(pages.calls.map((call) => call.args)).toEqual([
      ['hepsi', 1],
      ['partner', 1],
    ]);
    await settle(pages.calls[1], pageOf(['partner1']));
    await settle(pages.calls[0], pageOf(['old']));
    expect(state.items.map((row) => row.id)).toEqual(['partner1']);
  });

  it('keeps the list when a later page fails and retries that page', async () => {
    render(true);
    await settle(pages.calls[0], pageOf(['a'], 2));
    act(() => state.loadMore());
    await act(async () => pages.calls[1]!.fail({ kind: 'unavailable' }));
    expect(state.items.map((row) => row.id)).toEqual(['a']);
    expect(state.laterError).toBe(true);
    act(() => state.retry());
    expect(pages.calls[2]!.args).toEqual(['hepsi', 2]);
  });

  it('empties the list when page 1 fails', async () => {
    render(true);
    await act(async () => pages.calls[0]!.fail({ kind: 'notFound' }));
    expect(state.status).toBe('error');
    expect(state.laterError).toBe(false);
    expect(state.items).toEqual([]);
  });
});
