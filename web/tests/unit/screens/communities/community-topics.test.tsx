// @vitest-environment jsdom
// The community page's Topics section with the discussion blocks in their slots: for each
// relation, the reply gate in an open thread, a vote turned into the hub's flash or let through,
// and the "New topic" button; the reports of a topic and of a reply open the page's report
// dialog; and a holder inside another keeps the outer state while taking its own handlers.
import { act, createElement, useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CommunityDetail } from '../../../../src/ipc/community-types';
import type { SiteUser } from '../../../../src/ipc/types';
import type { DiscussionStateValue } from '../../../../src/screens/discussions';
import { ada, detail, storeFor } from './community-fixtures';
import { fakeModalDialogs } from '../../support/modal-dialog';
import { renderElement, type Rendered } from '../../support/render-element';
import { placeholderSlots, SlotsProvider, type Slots } from '../../../../src/shell/frame/slot-contract';

const shell = vi.hoisted(() => ({ invoke: vi.fn() }));

vi.mock('../../../../src/ipc/shell-adapter', async (original) => ({
  ...(await original<typeof import('../../../../src/ipc/shell-adapter')>()),
  isDesktop: true,
  invoke: (...args: unknown[]) => shell.invoke(...args),
}));

const { CommunityPage } = await import('../../../../src/screens/communities/page/community-page');
const discussions = await import('../../../../src/screens/discussions');

const TOPIC = {
  id: 't-1',
  channel: 'genel',
  title: 'Review night',
  body: 'Who brings the agents?',
  skill: null,
  replies: 1,
  votes: 2,
  voted: false,
  solved: null,
  locked: false,
  pinned: false,
  community: 'c-1',
  author: { id: 'u9', name: 'Grace', staff: false },
  mine: false,
  at: '2026-01-01T10:00:00Z',
  last: '2026-01-01T10:00:00Z',
};
const REPLY = { id: 'r-1', parent: null, kind: 'Yorum', text: 'Me.', at: '2026-01-01T11:00:00Z', name: 'Linus', votes: 0, voted: false, staff: false };

const slots: Slots = {
  ...placeholderSlots,
  TopicList: discussions.TopicListSlot,
  TopicComposer: discussions.TopicComposerSlot,
  DiscussionState: discussions.DiscussionStateSlot,
};

fakeModalDialogs();

let record: CommunityDetail = detail();
let view: Rendered | null = null;
const flash = vi.fn();

beforeEach(() => {
  flash.mockReset();
  shell.invoke.mockReset();
  shell.invoke.mockImplementation((command: string) => {
    if (command === 'site_community') return Promise.resolve(record);
    if (command === 'site_community_topics') return Promise.resolve({ items: [TOPIC], more: false });
    if (command === 'site_community_replies') return Promise.resolve([REPLY]);
    return new Promise(() => undefined);
  });
});

afterEach(() => {
  view?.unmount();
  view = null;
});

const flush = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));
const panel = () => view?.container.querySelector('.cm-section') ?? null;
const buttonNamed = (name: string) =>
  [...document.querySelectorAll<HTMLButtonElement>('button')].find((node) => node.textContent === name || node.getAttribute('aria-label') === name);

async function until(find: () => Element | null | undefined): Promise<Element> {
  for (let round = 0; round < 50; round += 1) {
    const found = find();
    if (found) return found;
    await flush();
  }
  throw new Error('never appeared');
}

async function showTopics(user: SiteUser | null, community: CommunityDetail) {
  record = community;
  view = renderElement(
    <SlotsProvider value={slots}>
      <discussions.DiscussionStateSlot>
        <CommunityPage
          communityKey="ajanlar"
          tab="topics"
          topic={null}
          backLabel="All communities"
          onBack={() => undefined}
          flash={flash}
          requestSignIn={() => undefined}
          requestVerification={() => undefined}
          store={storeFor(user)}
        />
      </discussions.DiscussionStateSlot>
    </SlotsProvider>,
  );
  await until(() => panel()?.querySelector('[data-topic="t-1"]'));
}

async function openThread() {
  act(() => panel()?.querySelector<HTMLButtonElement>('.dc-topic-open')?.click());
  await until(() => panel()?.querySelector('.dc-replies .dc-reply'));
}

const REPLY_GATE_CASES = [
  {
    relation: 'signed out',
    user: null,
    community: detail(),
    gate: 'Sign in and join this community to reply.',
    vote: 'Sign in and join this community to vote.',
  },
  {
    relation: 'pending',
    user: ada,
    community: detail({ me: { state: 'istek', role: null, muted: false }, can: { request: true } }),
    gate: 'You can reply once the moderators accept your request.',
    vote: 'Join this community to vote.',
  },
  { relation: 'free to join', user: ada, community: detail({ can: { join: true } }), gate: 'Join this community to reply.', vote: 'Join this community to vote.' },
];

describe('the Topics section by relation', () => {
  it.each(REPLY_GATE_CASES)('gives a $relation viewer the reply gate and a flash in place of a vote, and no New topic', async ({ user, community, gate, vote }) => {
    await showTopics(user, community);
    expect(buttonNamed('New topic')).toBeUndefined();
    await openThread();
    expect(panel()?.querySelector('.cm-reply-gate')?.textContent).toBe(gate);
    expect(panel()?.querySelector('textarea')).toBeNull();
    act(() => panel()?.querySelector<HTMLButtonElement>('.dc-topic-side button')?.click());
    expect(flash).toHaveBeenCalledWith(vote);
    expect(shell.invoke.mock.calls.filter(([command]) => command === 'site_vote')).toEqual([]);
  });

  it('gives a member who may post no reply gate, no refusal, and New topic opening the community composer', async () => {
    await showTopics(ada, detail({ me: { state: 'uye', role: null, muted: false }, can: { post: true, chat: true } }));
    await openThread();
    expect(panel()?.querySelector('.cm-reply-gate')).toBeNull();
    act(() => panel()?.querySelector<HTMLButtonElement>('.dc-topic-side button')?.click());
    expect(flash).not.toHaveBeenCalled();
    act(() => buttonNamed('New topic')?.click());
    expect(document.querySelector('dialog[open]')?.textContent).toContain('New topic in Ajanlar');
  });

  it('gives a member who may not post no New topic', async () => {
    await showTopics(ada, detail({ me: { state: 'uye', role: null, muted: false }, can: { post: false } }));
    expect(buttonNamed('New topic')).toBeUndefined();
  });
});

describe('reports from the Topics section', () => {
  it.each([
    { what: 'topic', button: 'Report topic', question: 'What is wrong with the topic “Review night”?' },
    { what: 'reply', button: 'Report the reply by Linus', question: 'What is wrong with the reply by Linus?' },
  ])('opens the community report dialog for a $what', async ({ button, question }) => {
    await showTopics(ada, detail({ can: { join: true } }));
    await openThread();
    act(() => buttonNamed(button)?.click());
    const dialog = await until(() => document.querySelector('dialog[open]'));
    expect(dialog.textContent).toContain(question);
  });
});

describe('a holder inside another', () => {
  it('shares the outer votes and replies sent, and hands its children its own report handler', () => {
    const outerReport = vi.fn();
    const innerReport = vi.fn();
    const seen: Record<string, DiscussionStateValue | null> = {};
    function Reader({ name }: { name: string }) {
      const state = discussions.useDiscussionContext();
      useEffect(() => {
        seen[name] = state;
      });
      return null;
    }
    view = renderElement(
      createElement(
        discussions.DiscussionStateSlot,
        { onReport: outerReport },
        createElement(Reader, { name: 'outer' }),
        createElement(discussions.DiscussionStateSlot, { onReport: innerReport }, createElement(Reader, { name: 'inner' })),
      ),
    );
    expect(seen.inner?.shared.votes).toBe(seen.outer?.shared.votes);
    expect(seen.inner?.shared.vote).toBe(seen.outer?.shared.vote);
    expect(seen.inner?.shared.local).toBe(seen.outer?.shared.local);
    seen.inner?.shared.onReport?.({ kind: 'konu', id: 't', label: 'x' });
    expect(innerReport).toHaveBeenCalledTimes(1);
    expect(outerReport).not.toHaveBeenCalled();
    expect(view.container.querySelectorAll('.dc-flash')).toHaveLength(1);
  });
});
