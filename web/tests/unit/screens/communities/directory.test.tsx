// @vitest-environment jsdom
// The community directory over scripted commands and a fake clock: the debounced search, the
// order sent while searching, the pinned official community with and without a field, the
// states in their order and "Show more" without repeats; and the hub's open community.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CommunityCard, CommunityList } from '../../../../src/ipc/community-types';
import { card } from './community-fixtures';
import { deferred, type Deferred } from '../../support/deferred';
import { renderElement, type Rendered } from '../../support/render-element';

const shell = vi.hoisted(() => ({ invoke: vi.fn() }));

vi.mock('../../../../src/ipc/shell-adapter', async (original) => ({
  ...(await original<typeof import('../../../../src/ipc/shell-adapter')>()),
  isDesktop: true,
  invoke: (...args: unknown[]) => shell.invoke(...args),
}));

const { Directory } = await import('../../../../src/screens/communities/directory');
const { CommunityHub } = await import('../../../../src/screens/communities/community-hub');

const official = { id: 'zuv', slug: 'zuv', name: 'ZUV', about: 'The team', avatar: null, cover: null, members: 900 };

let pages: { args: Record<string, unknown>; answer: Deferred<CommunityList> }[] = [];
let officialAnswer: unknown = null;
let view: Rendered | null = null;

beforeEach(() => {
  vi.useFakeTimers();
  pages = [];
  officialAnswer = null;
  shell.invoke.mockReset();
  shell.invoke.mockImplementation((command: string, args: Record<string, unknown>) => {
    if (command === 'site_community_official') return Promise.resolve(officialAnswer);
    if (command === 'site_community_media') return Promise.reject(new Error('no pictures here'));
    const answer = deferred<CommunityList>();
    pages.push({ args, answer });
    return answer.promise;
  });
});

afterEach(() => {
  view?.unmount();
  view = null;
  vi.useRealTimers();
});

const flush = () =>
  act(async () => {
    for (let round = 0; round < 5; round += 1) await Promise.resolve();
  });
const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const $ = (selector: string) => view?.container.querySelector(selector) ?? null;
const names = () => [...(view?.container.querySelectorAll('.cm-cards .cm-card-name') ?? [])].map((node) => node.textContent);
const button = (text: string) => [...(view?.container.querySelectorAll('button') ?? [])].find((node) => node.textContent === text) as HTMLButtonElement | undefined;

function type(text: string) {
  const input = $('input[type="search"]') as HTMLInputElement;
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set;
  act(() => {
    setter?.call(input, text);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

async function answer(index: number, items: CommunityCard[], next: string | null = null) {
  pages[index]?.answer.resolve({ items, next });
  await flush();
}

const showDirectory = () => {
  view = renderElement(<Directory onOpen={() => undefined} onDiscussions={() => undefined} />);
};

describe('Directory', () => {
  it('sends one search 300 ms after the last key, still with the chosen order', async () => {
    showDirectory();
    await answer(0, [card('a')]);
    act(() => (view?.container.querySelectorAll('.ui-segmented-item')[1] as HTMLButtonElement).click());
    expect(pages.at(-1)?.args).toEqual({ q: null, category: null, newest: true, before: null });
    await answer(1, [card('a')]);
    type('aj');
    await wait(200);
    type('aja');
    await wait(299);
    expect(pages).toHaveLength(2);
    await wait(1);
    expect(pages).toHaveLength(3);
    expect(pages[2]?.args).toEqual({ q: 'aja', category: null, newest: true, before: null });
    await answer(2, [card('b')]);
    expect([...(view?.container.querySelectorAll('.ui-segmented-item') ?? [])].every((item) => item.hasAttribute('disabled'))).toBe(true);
    expect(view?.container.textContent).toContain('Search results are in name order.');
    type(' aja ');
    await wait(300);
    expect(pages).toHaveLength(3);
  });

  it('pins the official community without search or field and lists it otherwise', async () => {
    officialAnswer = official;
    showDirectory();
    await answer(0, [card('zuv', { name: 'ZUV', mark: 'resmi' }), card('b')]);
    expect($('.cm-pinned .cm-card-name')?.textContent).toBe('ZUV');
    expect($('.cm-pinned')?.textContent).toContain('Official');
    expect(names()).toEqual(['Name b']);
    type('z');
    await wait(300);
    await answer(1, [card('zuv', { name: 'ZUV', mark: 'resmi' })]);
    expect($('.cm-pinned')).toBeNull();
    expect(names()).toEqual(['ZUV']);
  });

  it('shows placeholders, then the cards, and appends further pages without repeats', async () => {
    showDirectory();
    expect($('[aria-busy="true"]')?.getAttribute('aria-label')).toBe('Loading communities');
    expect(view?.container.querySelectorAll('.cm-card-placeholder')).toHaveLength(6);
    await answer(0, [card('a'), card('b')], '2');
    expect(names()).toEqual(['Name a', 'Name b']);
    act(() => button('Show more')?.click());
    expect(pages[1]?.args).toMatchObject({ before: '2' });
    await answer(1, [card('b'), card('c')]);
    expect(names()).toEqual(['Name a', 'Name b', 'Name c']);
    expect(button('Show more')).toBeUndefined();
  });

  it.each([
    ['unavailable', { kind: 'notFound' }, 'Communities are on their way', 'Go to discussions'],
    ['failed', { kind: 'offline' }, null, 'Try again'],
  ])('shows the %s state for a failed first page', async (_label, error, title, action) => {
    showDirectory();
    pages[0]?.answer.reject(error);
    await flush();
    if (title) expect($('.ui-empty-title')?.textContent).toBe(title);
    else expect($('[role="alert"]')).not.toBeNull();
    expect(button(action)).toBeDefined();
  });

  it('offers to clear the filters when nothing matches, and says so when there is nothing', async () => {
    showDirectory();
    await answer(0, []);
    expect($('.ui-empty-title')?.textContent).toBe('No communities yet');
    type('qq');
    await wait(300);
    await answer(1, []);
    expect($('.ui-empty-title')?.textContent).toBe('No community matches');
    act(() => button('Clear filters')?.click());
    expect(($('input[type="search"]') as HTMLInputElement).value).toBe('');
    expect(pages.at(-1)?.args).toEqual({ q: null, category: null, newest: false, before: null });
  });
});

describe('CommunityHub', () => {
  it('opens a community from a card and from a link, with its back button', async () => {
    view = renderElement(<CommunityHub section="communities" />);
    await answer(0, [card('a')]);
    act(() => ($('.cm-cards .cm-card') as HTMLButtonElement).click());
    expect($('.cm-page')?.getAttribute('data-community')).toBe('s-a');
    expect($('.cm-page [aria-label="Loading community"]')).not.toBeNull();
    expect(pages.at(-1)?.args).toEqual({ id: 's-a' });
    act(() => button('All communities')?.click());
    expect($('.cm-page')).toBeNull();
    view.unmount();
    view = renderElement(<CommunityHub section="communities" route={{ kind: 'community', slug: 'ajanlar', tab: 'chat' }} />);
    expect($('.cm-page')?.getAttribute('data-community')).toBe('ajanlar');
  });

  it('hides the page in another section and shows it again in its own', async () => {
    view = renderElement(<CommunityHub section="communities" route={{ kind: 'community', slug: 'ajanlar' }} />);
    view.rerender(<CommunityHub section="mine" route={{ kind: 'community', slug: 'ajanlar' }} />);
    expect($('.cm-page')).toBeNull();
    expect($('.cm-eyebrow')?.textContent).toBe('My communities');
    view.rerender(<CommunityHub section="communities" route={{ kind: 'community', slug: 'ajanlar' }} />);
    expect($('.cm-page')?.getAttribute('data-community')).toBe('ajanlar');
  });
});
