// @vitest-environment jsdom
// The topic list of one community in jsdom with a fake shell: what the scope changes (no channel
// filter, the command's search limit, its labels, four placeholders, pinned topics), the
// community topic commands it calls, the reply gate in place of the composer, a focused topic
// that is not on the page, and the load error outside the desktop.
import { act, createElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeShell, installShell, type FakeShell } from '../../support/fake-shell';
import { type Rendered, renderElement } from '../../support/render-element';
import { loadBeforeTests } from '../../support/load-before-tests';

loadBeforeTests(() => import('../../../../src/screens/discussions/topic-list'));

type TopicListModule = typeof import('../../../../src/screens/discussions/topic-list');

// Each test loads the list afresh for its shell, which takes a while on a busy machine.
const LOAD_TIMEOUT_MS = 20_000;

let view: Rendered | null = null;

beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] }));
afterEach(() => {
  view?.unmount();
  view = null;
  vi.useRealTimers();
  installShell(null);
});

async function flush(ms = 0): Promise<void> {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

const topic = (id: string, extra: Record<string, unknown> = {}) => ({
  id,
  channel: 'genel',
  title: `Title ${id}`,
  body: `Body of ${id}`,
  skill: null,
  replies: 2,
  votes: 3,
  voted: false,
  solved: null,
  locked: false,
  pinned: false,
  community: 'agents-lab',
  author: { id: 'u9', name: 'Grace', staff: false },
  mine: false,
  at: '2026-01-01T10:00:00Z',
  last: '2026-01-01T10:00:00Z',
  ...extra,
});

async function mount(shell: FakeShell | null, props: Record<string, unknown> = {}): Promise<TopicListModule> {
  installShell(shell);
  const discussions = await import('../../../../src/screens/discussions/topic-list');
  const shared = { votes: {}, vote: vi.fn(), local: {}, send: vi.fn(() => Promise.resolve()) };
  view = renderElement(
    createElement(discussions.TopicList, {
      shared,
      scope: {
        id: 'c-agents',
        name: 'Agents Lab',
        replyGate: createElement('p', { className: 'test-gate' }, 'Join this community to reply.'),
        actions: (row: { id: string }) => createElement('span', { className: 'test-actions' }, `actions of ${row.id}`),
      },
      ...props,
    }),
  );
  return discussions;
}

const container = () => view?.container as HTMLElement;
const titles = () => [...container().querySelectorAll('.dc-topic-open')].map((button) => button.textContent);

describe('a community topic list', () => {
  it('shows the scope: no channel filter, the 60-unit search, four placeholders and pinned topics', async () => {
    const shell = createFakeShell();
    shell.answer('site_community_topics', { items: [topic('t1', { pinned: true }), topic('t2')], more: false });
    await mount(shell);
    expect(container().querySelectorAll('.dc-topic-placeholder')).toHaveLength(4);
    const search = container().querySelector<HTMLInputElement>('input[type="search"]');
    expect(search?.getAttribute('maxlength')).toBe('60');
    expect(search?.getAttribute('aria-label')).toBe('Search topics in Agents Lab');
    expect(container().querySelector('[role="search"]')?.getAttribute('aria-label')).toBe('Filter topics');
    expect(container().querySelector('[role="combobox"]')).toBeNull();
    await flush();
    expect(titles()).toEqual(['Title t1', 'Title t2']);
    expect(container().querySelector('.dc-channel')).toBeNull();
    expect(container().querySelector('.dc-topic .dc-pinned')?.textContent).toBe('Pinned');
    expect(container().querySelectorAll('.dc-pinned')).toHaveLength(1);
    expect(shell.calls.filter((call) => call.command === 'site_community_topics').map((call) => call.args)).toEqual([
      { id: 'c-agents', q: null, sort: null, page: 1 },
    ]);
  }, LOAD_TIMEOUT_MS);

  it('searches 300 ms after the last letter, once, and not for spaces', async () => {
    const shell = createFakeShell();
    shell.answer('site_community_topics', { items: [topic('t1')], more: false });
    await mount(shell);
    await flush();
    const search = container().querySelector<HTMLInputElement>('input[type="search"]') as HTMLInputElement;
    const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set;
    const type = (value: string) =>
      act(() => {
        setter?.call(search, value);
        search.dispatchEvent(new Event('input', { bubbles: true }));
      });
    type('   ');
    await flush(400);
    for (const text of ['a', 'ag', 'age']) {
      type(text);
      await flush(200);
    }
    await flush(99);
    const topicCalls = () => shell.calls.filter((call) => call.command === 'site_community_topics').map((call) => call.args);
    expect(topicCalls()).toHaveLength(1);
    await flush(1);
    expect(topicCalls()).toEqual([
      { id: 'c-agents', q: null, sort: null, page: 1 },
      { id: 'c-agents', q: 'age', sort: null, page: 1 },
    ]);
  }, LOAD_TIMEOUT_MS);

  it('opens a thread through the replies command, with the gate in place of the composer and the topic actions', async () => {
    const shell = createFakeShell();
    shell.answer('site_community_topics', { items: [topic('t1')], more: false });
    shell.answer('site_community_replies', [
      { id: 'r1', parent: null, kind: 'Yorum', text: 'First\nreply', at: '2026-01-01T11:00:00Z', name: '', votes: 1, voted: true, staff: false },
    ]);
    await mount(shell);
    await flush();
    act(() => container().querySelector<HTMLButtonElement>('.dc-topic-open')?.click());
    await flush();
    expect(shell.calls.filter((call) => call.command === 'site_community_replies').map((call) => call.args)).toEqual([{ topic: 't1' }]);
    const thread = container().querySelector('.dc-thread') as HTMLElement;
    expect(thread.querySelector('.dc-replies .dc-name')?.textContent).toBe('Community member');
    expect(thread.querySelector('.dc-replies .dc-text')?.textContent).toBe('First\nreply');
    expect(thread.querySelector('.dc-replies .dc-vote')?.getAttribute('aria-pressed')).toBe('true');
    expect(thread.querySelector('.test-gate')?.textContent).toBe('Join this community to reply.');
    expect(thread.querySelector('textarea')).toBeNull();
    expect(thread.querySelector('.test-actions')?.textContent).toBe('actions of t1');
  }, LOAD_TIMEOUT_MS);

  it('says why instead of voting for a viewer who may not vote', async () => {
    const shell = createFakeShell();
    shell.answer('site_community_topics', { items: [topic('t1')], more: false });
    const refused = vi.fn();
    installShell(shell);
    const { TopicList } = await import('../../../../src/screens/discussions/topic-list');
    const vote = vi.fn();
    view = renderElement(
      createElement(TopicList, { shared: { votes: {}, vote, local: {}, send: vi.fn() }, scope: { id: 'c-agents', name: 'Agents Lab', voteRefused: refused } }),
    );
    await flush();
    act(() => container().querySelector<HTMLButtonElement>('.dc-vote')?.click());
    expect(refused).toHaveBeenCalledTimes(1);
    expect(vote).not.toHaveBeenCalled();
  }, LOAD_TIMEOUT_MS);

  it('brings a focused topic from beyond the page to the top and opens it', async () => {
    const shell = createFakeShell();
    shell.answer('site_community_topics', { items: [topic('t1'), topic('t2')], more: true });
    shell.answer('site_community_topic', topic('t-far', { title: 'Far away' }));
    shell.answer('site_community_replies', []);
    const scrolled = vi.fn();
    Element.prototype.scrollIntoView = scrolled;
    await mount(shell, { focus: 't-far' });
    await flush();
    await flush();
    expect(shell.calls.filter((call) => call.command === 'site_community_topic').map((call) => call.args)).toEqual([{ id: 't-far' }]);
    expect(titles()).toEqual(['Far away', 'Title t1', 'Title t2']);
    expect(container().querySelector('.dc-topic')?.getAttribute('data-open')).toBe('true');
    expect(container().querySelector('.dc-thread')?.textContent).toContain('No replies yet. Be the first to answer.');
    expect(container().querySelector('.dc-pager')?.getAttribute('aria-label')).toBe('Topic pages');
    // Scrolled to once, to the top of the view.
    expect(scrolled.mock.instances).toEqual([container().querySelector('.dc-topic')]);
    expect(scrolled).toHaveBeenCalledWith({ block: 'start', behavior: expect.any(String) });
  }, LOAD_TIMEOUT_MS);

  it('shows its load error outside the desktop, having invoked nothing', async () => {
    await mount(null);
    await flush();
    expect(container().querySelector('[role="alert"]')?.textContent).toContain('Topics could not load.');
    expect(window.__ZUV_SHELL__).toBeUndefined();
  }, LOAD_TIMEOUT_MS);
});
