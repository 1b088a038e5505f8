// @vitest-environment jsdom
// The account page's activity with a fake account store and loads the test answers: nothing is
// called while signed out, signing in loads both lists at once whatever tab shows, a replaced
// account's slow answer is dropped, signing out clears both, a failed reload keeps the rows
// under the banner, the error views by kind, and the rows: their marks, the one open comment and
// where each leads.
import { act, createElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import type { SessionSnapshot, SessionStore } from '../../../../../src/ipc/session-store';
import { fakeSessionStore, sessionAs } from '../../../support/fake-session';
import type { SiteUser } from '../../../../../src/ipc/types';
import { AccountActivity, OwnSection } from '../../../../../src/screens/discussions/own-lists/account-activity';
import { ACCOUNT_SECTION_KEY } from '../../../../../src/screens/discussions/own-lists/account-section';
import type { OwnComment, OwnTopic } from '../../../../../src/screens/discussions/own-lists/own-records';
import { deferred, type Deferred } from '../../../support/deferred';
import { renderElement, type Rendered } from '../../../support/render-element';

const ada: SiteUser = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: null, emailVerified: true, locale: 'en' };
const bora: SiteUser = { ...ada, id: 'u2', name: 'Bora', email: 'bora@example.test' };
const as = sessionAs;

/** The fake account store, its changes made inside act. */
function fakeStore(initial: SessionSnapshot) {
  const session = fakeSessionStore(initial);
  return { store: session.store, set: (next: SessionSnapshot) => act(() => session.set(next)) };
}

/** A load whose answers the test settles, in any order. */
function answers<T>() {
  const waiting: Deferred<T>[] = [];
  const load = vi.fn(() => {
    const next = deferred<T>();
    waiting.push(next);
    return next.promise;
  });
  return { load, waiting };
}

const topic = (id: string, extra: Partial<OwnTopic> = {}): OwnTopic => ({
  id,
  channel: 'yardim',
  title: `Title ${id}`,
  body: '',
  skill: null,
  replies: 2,
  votes: 1,
  voted: false,
  solved: null,
  locked: false,
  author: { id: 'u1', name: 'Ada' },
  mine: true,
  at: '2026-01-02T10:00:00Z',
  last: '',
  ...extra,
});

const comment = (id: string, extra: Partial<OwnComment> = {}): OwnComment => ({
  id,
  place: { kind: 'topic', id: 't1' },
  target: 'konu:t1',
  parent: null,
  kind: 'Yorum',
  text: `Text of ${id}`,
  at: '2026-01-02T10:00:00Z',
  author: 'Ada',
  product: null,
  votes: 0,
  voted: false,
  ...extra,
});

let view: Rendered | null = null;
const actions = { openTopic: vi.fn(), openTool: vi.fn(), navigate: vi.fn(), requestSignIn: vi.fn() };

beforeEach(() => {
  sessionStorage.clear();
  for (const action of Object.values(actions)) action.mockClear();
});

afterEach(() => {
  view?.unmount();
  view = null;
  setLanguage('en');
});

function mount(store: SessionStore, topics = answers<OwnTopic[]>(), comments = answers<OwnComment[]>()) {
  view = renderElement(
    createElement(AccountActivity, {
      favorites: createElement('p', { className: 'test-favorites' }, 'the favourites'),
      ...actions,
      loadTopics: topics.load,
      loadComments: comments.load,
      store,
    }),
  );
  return { topics, comments };
}

const root = () => view?.container as HTMLElement;
const tab = (name: string) => [...root().querySelectorAll<HTMLButtonElement>('[role="tab"]')].find((each) => each.textContent?.startsWith(name)) as HTMLButtonElement;
const tabTexts = () => [...root().querySelectorAll('[role="tab"]')].map((each) => each.textContent);
const panel = () => root().querySelector('[role="tabpanel"]') as HTMLElement;
const click = (element: Element | null | undefined) => act(() => (element as HTMLElement).click());
const button = (name: string) => [...panel().querySelectorAll('button')].find((each) => each.textContent === name);
const settle = async () => act(async () => undefined);

describe('the account activity', () => {
  it('calls nothing while signed out and shows no counts and the signed-out states', () => {
    const { topics, comments } = mount(fakeStore(as(null)).store);
    expect(tabTexts()).toEqual(['Favourite skills', 'Topics I opened', 'My comments']);
    expect(panel().textContent).toBe('the favourites');
    click(tab('Topics I opened'));
    expect(panel().querySelector('.ui-empty-title')?.textContent).toMatch(/^Your topics live on /u);
    click(button('Sign in'));
    expect(actions.requestSignIn).toHaveBeenCalledTimes(1);
    click(tab('My comments'));
    expect(panel().querySelector('.ui-empty-title')?.textContent).toMatch(/^Your comments live on /u);
    expect(sessionStorage.getItem(ACCOUNT_SECTION_KEY)).toBe('comments');
    expect(topics.load).not.toHaveBeenCalled();
    expect(comments.load).not.toHaveBeenCalled();
  });

  it('loads both lists at once when someone signs in, on the favourites tab too, and counts them', async () => {
    const session = fakeStore(as(null, 'signing-in'));
    const { topics, comments } = mount(session.store);
    click(tab('Topics I opened'));
    expect(panel().querySelector('[aria-label="Loading your account"]')).not.toBeNull();
    click(tab('Favourite skills'));
    session.set(as(ada));
    expect([topics.load.mock.calls.length, comments.load.mock.calls.length]).toEqual([1, 1]);
    click(tab('My comments'));
    expect(panel().querySelectorAll('.ol-skeleton-row')).toHaveLength(3);
    expect(panel().querySelector('[aria-label="Loading your comments"]')).not.toBeNull();
    topics.waiting[0]?.resolve([topic('t1'), topic('t2')]);
    comments.waiting[0]?.resolve([]);
    await settle();
    expect(tabTexts()).toEqual(['Favourite skills', 'Topics I opened, 2', 'My comments, 0']);
    expect(panel().querySelector('.ui-empty-title')?.textContent).toBe('No comments yet');
    click(button('Open the library'));
    expect(actions.navigate).toHaveBeenCalledWith('library');
  });

  it('drops the slower answer of the account that was replaced, and signing out clears both without a call', async () => {
    sessionStorage.setItem(ACCOUNT_SECTION_KEY, 'topics');
    const session = fakeStore(as(ada));
    const { topics, comments } = mount(session.store);
    session.set(as(bora));
    topics.waiting[1]?.resolve([topic('bora-1')]);
    topics.waiting[0]?.resolve([topic('ada-1'), topic('ada-2')]);
    comments.waiting[1]?.resolve([comment('bora-c')]);
    comments.waiting[0]?.resolve([comment('ada-c')]);
    await settle();
    expect([...panel().querySelectorAll('.ol-title')].map((each) => each.textContent)).toEqual(['Title bora-1']);
    expect(tabTexts()).toEqual(['Favourite skills', 'Topics I opened, 1', 'My comments, 1']);
    session.set(as(null));
    expect(tabTexts()).toEqual(['Favourite skills', 'Topics I opened', 'My comments']);
    expect(panel().querySelector('.ol-rows')).toBeNull();
    expect([topics.load.mock.calls.length, comments.load.mock.calls.length]).toEqual([2, 2]);
  });

  it('keeps the rows under the compact banner when a reload failed, and its "Try again" reloads', () => {
    const reload = vi.fn();
    view = renderElement(
      createElement(
        'div',
        { role: 'tabpanel' },
        createElement(OwnSection<string>, {
          kind: 'topics',
          list: { status: 'error', data: ['kept row'], empty: false, error: { kind: 'timeout' }, reload },
          signingIn: false,
          onSignIn: vi.fn(),
          navigate: vi.fn(),
          rows: (entries: string[]) => createElement('ul', { className: 'test-rows' }, entries.map((entry) => createElement('li', { key: entry }, entry))),
        }),
      ),
    );
    expect(panel().querySelector('.ol-error')).toBeNull();
    expect(panel().querySelector('.ol-banner')?.textContent).toMatch(/^.+Try again$/u);
    expect(panel().querySelector('.test-rows')?.textContent).toBe('kept row');
    click(button('Try again'));
    expect(reload).toHaveBeenCalledTimes(1);
  });

  it.each<[string, object, string, boolean]>([
    ['offline', { kind: 'offline' }, ' is out of reach', true],
    ['rate limited', { kind: 'rateLimited', retryAfter: 120 }, 'Slow down a little', true],
    ['unverified', { kind: 'emailUnverified' }, 'Verify your email first', false],
    ['outside the desktop', { kind: 'desktopOnly' }, 'This did not load', true],
  ])('shows the error view of %s', async (_case, error, title, retries) => {
    sessionStorage.setItem(ACCOUNT_SECTION_KEY, 'comments');
    const { comments, topics } = mount(fakeStore(as(ada)).store);
    comments.waiting[0]?.reject(error);
    await settle();
    expect(panel().querySelector('.ol-error-title')?.textContent).toContain(title);
    expect(button('Try again') !== undefined).toBe(retries);
    if (retries) {
      click(button('Try again'));
      expect([topics.load.mock.calls.length, comments.load.mock.calls.length]).toEqual([1, 2]);
    }
  });
});

describe('the own rows', () => {
  it('shows a topic row’s channel, counts and marks, dated rows first, and opens the topic', async () => {
    sessionStorage.setItem(ACCOUNT_SECTION_KEY, 'topics');
    const { topics } = mount(fakeStore(as(ada)).store);
    topics.waiting[0]?.resolve([
      topic('undated', { at: '' }),
      topic('older', { at: '2025-05-01T00:00:00Z', replies: 1, solved: 'r1', locked: true }),
      topic('newer', { at: '2026-01-03T00:00:00Z', votes: 2, solved: '' }),
    ]);
    await settle();
    const rows = [...panel().querySelectorAll('.ol-row')];
    expect(rows.map((row) => row.querySelector('.ol-title')?.textContent)).toEqual(['Title newer', 'Title older', 'Title undated']);
    expect(rows.map((row) => row.querySelector('.ol-meta')?.textContent)).toEqual([
      'Help · 2 replies · 2 votes',
      'Help · 1 reply · 1 vote · Solved · Locked',
      'Help · 2 replies · 1 vote',
    ]);
    expect(rows[1]?.querySelector('.ol-date')?.textContent).toBe('May 1, 2025');
    expect(rows[2]?.querySelector('.ol-date')?.textContent).toBe('—');
    expect(rows[2]?.querySelector('.ol-date')?.hasAttribute('datetime')).toBe(false);
    click(rows[1]?.querySelector('.ol-title'));
    expect(actions.openTopic).toHaveBeenCalledWith('older');
    setLanguage('tr');
    await settle();
    expect(panel().querySelector('.ol-row .ol-meta')?.textContent).toBe('Yardım · 2 yanıt · 2 oy');
  });

  it('opens one comment row at a time, with the whole text only when cut, and leads to its place', async () => {
    sessionStorage.setItem(ACCOUNT_SECTION_KEY, 'comments');
    const { topics, comments } = mount(fakeStore(as(ada)).store);
    const long = `${'a'.repeat(100)} ${'b'.repeat(29)}`;
    topics.waiting[0]?.resolve([topic('t1', { title: 'My own topic' })]);
    comments.waiting[0]?.resolve([
      comment('on-topic', { text: long, at: '2026-01-05T00:00:00Z', kind: 'Soru' }),
      comment('on-skill', { text: '  short\n text ', at: '2026-01-04T00:00:00Z', place: { kind: 'skill', id: 'skill:a/b:tools/pdf/SKILL.md' }, votes: 3 }),
      comment('on-product', { at: '2026-01-03T00:00:00Z', place: { kind: 'product', id: 'p1' }, product: null, kind: 'Yanıt' }),
    ]);
    await settle();
    const row = (id: string) => panel().querySelector(`[data-comment="${id}"]`) as HTMLElement;
    expect(row('on-topic').querySelector('.ol-excerpt')?.textContent).toBe(`${'a'.repeat(100)}…`);
    expect([...panel().querySelectorAll('.ol-meta')].map((meta) => meta.textContent)).toEqual([
      'Question · in My own topic · 0 votes',
      'Comment · on pdf · 3 votes',
      'Reply · on A paid skill · 0 votes',
    ]);
    click(row('on-topic').querySelector('.ol-excerpt'));
    expect(row('on-topic').querySelector('.ol-full')?.textContent).toBe(long);
    click(row('on-topic').querySelector('button.ui-button, .ol-open button'));
    expect(actions.openTopic).toHaveBeenCalledWith('t1');
    click(row('on-skill').querySelector('.ol-excerpt'));
    expect(row('on-topic').querySelector('.ol-open')).toBeNull();
    expect(row('on-skill').querySelector('.ol-full')).toBeNull();
    expect(row('on-skill').querySelector('.ol-excerpt')?.getAttribute('aria-expanded')).toBe('true');
    click(row('on-skill').querySelector('.ol-open button'));
    expect(actions.openTool).toHaveBeenCalledWith('zuv-live:skill:a/b:tools/pdf/SKILL.md');
    click(row('on-product').querySelector('.ol-excerpt'));
    expect(row('on-product').querySelector('.ol-open button')).toBeNull();
    click(row('on-product').querySelector('.ol-excerpt'));
    expect(panel().querySelector('.ol-open')).toBeNull();
  });

  it('keeps site texts as text', async () => {
    sessionStorage.setItem(ACCOUNT_SECTION_KEY, 'topics');
    const { topics } = mount(fakeStore(as(ada)).store);
    topics.waiting[0]?.resolve([topic('t1', { title: '<img src=x onerror=alert(1)>**bold**' })]);
    await settle();
    expect(panel().querySelector('.ol-title')?.textContent).toBe('<img src=x onerror=alert(1)>**bold**');
    expect(panel().querySelector('img, strong')).toBeNull();
  });
});
