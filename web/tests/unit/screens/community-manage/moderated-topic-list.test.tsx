// @vitest-environment jsdom
// A community's topic list with the moderators' actions in its threads, over a fake shell whose
// topic list never changes: the list shows what each accepted action did (pinned, closed, gone)
// without asking the site for its topics again, keeps it when the thread is closed and opened
// again, and shows nothing new for an action the site refused.
import { act, createElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { TopicModerated } from '../../../../src/ipc/manage-types';
import { createFakeShell, installShell, type FakeShell } from '../../support/fake-shell';
import { fakeModalDialogs } from '../../support/modal-dialog';
import { renderElement, type Rendered } from '../../support/render-element';
import { detail } from '../communities/community-fixtures';

// Each test loads the list and the actions afresh for its shell, which takes a while on a busy machine.
const LOAD_TIMEOUT_MS = 20_000;

fakeModalDialogs();

let view: Rendered | null = null;

beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] }));
afterEach(() => {
  view?.unmount();
  view = null;
  vi.useRealTimers();
  installShell(null);
});

const flush = () =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(0);
  });

const siteTopic = (id: string, title: string) => ({
  id,
  channel: 'genel',
  title,
  body: `About ${title}`,
  skill: null,
  replies: 0,
  votes: 0,
  voted: false,
  solved: null,
  locked: false,
  pinned: false,
  community: 'c-agents',
  author: { id: 'u9', name: 'Grace', staff: false },
  mine: false,
  at: '2026-01-01T10:00:00Z',
  last: '2026-01-01T10:00:00Z',
});

const moderator = detail({ me: { state: 'uye', role: 'yonetici', muted: false }, can: { post: true, chat: true, manage: true, perms: 4 } });

async function mountList(shell: FakeShell, told: TopicModerated[]): Promise<void> {
  installShell(shell);
  const { TopicList } = await import('../../../../src/screens/discussions/topic-list');
  const { TopicModerationActions } = await import('../../../../src/screens/community-manage/mod-actions');
  view = renderElement(
    createElement(TopicList, {
      shared: { votes: {}, vote: vi.fn(), local: {}, send: vi.fn(() => Promise.resolve()) },
      scope: {
        id: 'c-agents',
        name: 'Agents Lab',
        actions: (topic: { id: string; title: string; pinned: boolean; locked: boolean }, moderated: (change: TopicModerated) => void) =>
          createElement(TopicModerationActions, {
            community: moderator,
            topic,
            onModerated: (change: TopicModerated) => {
              told.push(change);
              moderated(change);
            },
          }),
      },
    }),
  );
  await flush();
}

const page = () => view?.container as HTMLElement;
const row = (id: string) => page().querySelector<HTMLElement>(`.dc-topic[data-topic="${id}"]`);
const titles = () => [...page().querySelectorAll('.dc-topic-open')].map((button) => button.textContent);
const actionLabels = () => [...page().querySelectorAll('.mg-topic-actions button')].map((button) => button.textContent);
const press = async (text: string, within: ParentNode = page().ownerDocument) => {
  const found = [...within.querySelectorAll('button')].find((button) => button.textContent === text);
  if (!found) throw new Error(`no button “${text}” in ${(within as HTMLElement).textContent ?? ''}`);
  act(() => found.click());
  await flush();
};
const toggleThread = (id: string) => act(() => row(id)?.querySelector<HTMLButtonElement>('.dc-topic-open')?.click());
const topicLoads = (shell: FakeShell) => shell.calls.filter((call) => call.command === 'site_community_topics').length;

/** The list mounted with the first topic's thread open; answers what the list is told. */
async function mountWithFirstThreadOpen(shell: FakeShell): Promise<TopicModerated[]> {
  const told: TopicModerated[] = [];
  await mountList(shell, told);
  toggleThread('t1');
  await flush();
  return told;
}

function shellWithTwoTopics(): FakeShell {
  const shell = createFakeShell();
  shell.answer('site_community_topics', { items: [siteTopic('t1', 'Flaky builds'), siteTopic('t2', 'Prompt tips')], more: false });
  shell.answer('site_community_replies', []);
  shell.answer('site_manage_topic', null);
  return shell;
}

describe('a moderated topic list', () => {
  it('shows a pin and a close at once and keeps them, without loading the topics again', async () => {
    const shell = shellWithTwoTopics();
    const told = await mountWithFirstThreadOpen(shell);
    expect(actionLabels()).toEqual(['Pin', 'Close replies', 'Delete topic']);

    await press('Pin');
    expect(row('t1')?.querySelector('.dc-pinned')?.textContent).toBe('Pinned');
    expect(row('t2')?.querySelector('.dc-pinned')).toBeNull();
    await press('Close replies');
    expect(row('t1')?.querySelector('.dc-topic-open svg[aria-label="Closed"]')).not.toBeNull();
    expect(row('t1')?.querySelector('.dc-closed')?.textContent).toBe('This topic is closed to new replies.');
    expect(row('t1')?.querySelector('textarea')).toBeNull();
    expect(told).toEqual([
      { action: 'pin', pinned: true, locked: false },
      { action: 'lock', pinned: true, locked: true },
    ]);

    // Opened again, the thread's actions start from the flags the list now holds.
    toggleThread('t1');
    toggleThread('t1');
    await flush();
    expect(actionLabels()).toEqual(['Unpin', 'Reopen replies', 'Delete topic']);
    await press('Reopen replies');
    expect(row('t1')?.querySelector('.dc-closed')).toBeNull();
    expect(row('t1')?.querySelector('.dc-pinned')?.textContent).toBe('Pinned');
    expect(topicLoads(shell)).toBe(1);
    expect(shell.calls.filter((call) => call.command === 'site_manage_topic').map((call) => call.args)).toEqual([
      { topic: 't1', action: 'pin' },
      { topic: 't1', action: 'lock' },
      { topic: 't1', action: 'lock' },
    ]);
  }, LOAD_TIMEOUT_MS);

  it('takes a deleted topic out of the list at once', async () => {
    const shell = shellWithTwoTopics();
    const told = await mountWithFirstThreadOpen(shell);
    await press('Delete topic');
    const dialog = page().ownerDocument.querySelector('dialog[open]') as HTMLElement;
    expect(dialog.textContent).toContain('Delete “Flaky builds”?');
    await press('Delete topic', dialog);
    expect(titles()).toEqual(['Prompt tips']);
    expect(page().querySelector('.dc-thread')).toBeNull();
    expect(page().ownerDocument.querySelector('dialog[open]')).toBeNull();
    expect(told).toEqual([{ action: 'delete', pinned: false, locked: false }]);
    expect(topicLoads(shell)).toBe(1);
  }, LOAD_TIMEOUT_MS);

  it('keeps the topic as it was when the site refuses the action', async () => {
    const shell = shellWithTwoTopics();
    shell.answer('site_manage_topic', { kind: 'forbidden', code: 'yetki' }, true);
    const told = await mountWithFirstThreadOpen(shell);
    await press('Pin');
    expect(row('t1')?.querySelector('.dc-pinned')).toBeNull();
    expect(actionLabels()).toEqual(['Pin', 'Close replies', 'Delete topic']);
    expect(told).toEqual([]);
  }, LOAD_TIMEOUT_MS);
});
