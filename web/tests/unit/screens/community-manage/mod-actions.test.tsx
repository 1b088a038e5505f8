// @vitest-environment jsdom
// The moderation actions on a community topic and on a chat message: who is offered them, the
// calls they make, the switch of pin and lock, and the delete's confirmation with its failure.
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ChatMessage, CommunityCan } from '../../../../src/ipc/community-types';
import { holdShellCalls } from '../../support/held-calls';
import { fakeModalDialogs } from '../../support/modal-dialog';
import { renderElement, type Rendered } from '../../support/render-element';
import { detail } from '../communities/community-fixtures';

const shell = vi.hoisted(() => ({ invoke: vi.fn() }));

vi.mock('../../../../src/ipc/shell-adapter', async (original) => ({
  ...(await original<typeof import('../../../../src/ipc/shell-adapter')>()),
  isDesktop: true,
  invoke: (...args: unknown[]) => shell.invoke(...args),
}));

const { ChatMessageModeration, TopicModerationActions } = await import('../../../../src/screens/community-manage/mod-actions');

fakeModalDialogs();

const sent = holdShellCalls(shell.invoke);
let view: Rendered | null = null;

afterEach(() => {
  view?.unmount();
  view = null;
});

const flush = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));
const member = { state: 'uye', role: 'yonetici', muted: false };
const community = (can: Partial<CommunityCan>) => detail({ me: member, can: { post: true, chat: true, manage: true, perms: 0, ...can } });
const buttons = () => [...(view?.container.ownerDocument.querySelectorAll('button') ?? [])].filter((button) => !button.closest('dialog:not([open])'));
const button = (text: string) => buttons().find((one) => one.textContent === text || one.getAttribute('aria-label') === text) as HTMLButtonElement;
const click = (text: string) => act(() => button(text).click());
const notes = () => [...(view?.container.ownerDocument.querySelectorAll('.mg-note') ?? [])].map((note) => note.textContent).filter(Boolean);

describe('topic moderation', () => {
  const topic = { id: 't-1', title: 'Flaky builds', pinned: false, locked: true };

  it.each<[string, Partial<CommunityCan>, boolean]>([
    ['a moderator with the topics bit', { perms: 4 }, true],
    ['a moderator without it', { perms: 8 }, false],
    ['the owner', { owner: true, manage: false }, true],
    ['a frozen community', { perms: 4, post: false }, false],
  ])('%s', (_name, can, shown) => {
    view = renderElement(<TopicModerationActions community={community(can)} topic={topic} />);
    expect(view.container.querySelector('[role="group"]') !== null).toBe(shown);
  });

  it('pins and reopens as switches, tells the list, and keeps the flag on a failure', async () => {
    const onModerated = vi.fn();
    view = renderElement(<TopicModerationActions community={community({ perms: 4 })} topic={topic} onModerated={onModerated} />);
    click('Pin');
    expect(sent.map(({ command, args }) => [command, args])).toEqual([['site_manage_topic', { topic: 't-1', action: 'pin' }]]);
    expect(button('Reopen replies').disabled).toBe(true);
    sent[0]?.answer.resolve(null);
    await flush();
    expect(notes()).toEqual(['Pinned to the top.']);
    expect(onModerated.mock.calls).toEqual([[{ action: 'pin', pinned: true, locked: true }]]);
    click('Reopen replies');
    sent[1]?.answer.reject({ kind: 'notFound' });
    await flush();
    expect(notes()).toEqual(['This topic is no longer there.']);
    expect(button('Reopen replies')).toBeDefined();
    expect(button('Unpin')).toBeDefined();
    click('Unpin');
    sent[2]?.answer.resolve(null);
    await flush();
    expect(notes()).toEqual(['No longer pinned.']);
    expect(button('Pin')).toBeDefined();
    expect(onModerated.mock.calls.slice(1)).toEqual([[{ action: 'pin', pinned: false, locked: true }]]);
  });
  it('opens the page’s prompt for a failure that needs a session or a verified e-mail', async () => {
    const prompts = { onSignIn: vi.fn(), onVerify: vi.fn() };
    view = renderElement(<TopicModerationActions community={community({ perms: 4 })} topic={topic} {...prompts} />);
    click('Pin');
    sent[0]?.answer.reject({ kind: 'unauthenticated' });
    await flush();
    expect(notes()).toEqual(['Sign in to continue.']);
    click('Reopen replies');
    sent[1]?.answer.reject({ kind: 'emailUnverified' });
    await flush();
    expect(notes()).toEqual(['Verify your email first.']);
    expect([prompts.onSignIn.mock.calls.length, prompts.onVerify.mock.calls.length]).toEqual([1, 1]);
  });
});

describe('chat message moderation', () => {
  const message = (extra: Partial<ChatMessage> = {}): ChatMessage => ({ id: 41, text: 'hi', at: '', mine: false, sender: { id: 'u-bob', name: 'Bob', handle: 'bob', mate: null, avatar: null, staff: false }, ...extra });

  it.each<[string, Partial<CommunityCan>, Partial<ChatMessage>, boolean]>([
    ['a moderator with the chat bit', { perms: 8 }, {}, true],
    ['without the chat bit', { perms: 4 }, {}, false],
    ['the user’s own message', { perms: 8 }, { mine: true }, false],
    ['a community the user may not chat in', { perms: 8, chat: false }, {}, false],
    ['a frozen community', { perms: 8, post: false }, {}, false],
  ])('%s', (_name, can, extra, shown) => {
    view = renderElement(<ChatMessageModeration community={community(can)} message={message(extra)} onDeleted={() => undefined} />);
    expect(buttons().some((one) => one.getAttribute('aria-label') === 'Delete the message from Bob')).toBe(shown);
  });

  it('deletes after the confirmation, shows a failure in it, and tells the chat only on success', async () => {
    const onDeleted = vi.fn();
    view = renderElement(<ChatMessageModeration community={community({ perms: 8 })} message={message({ sender: null })} onDeleted={onDeleted} />);
    click('Delete the message from a deleted account');
    expect(sent).toEqual([]);
    click('Delete message');
    expect(sent.map(({ command, args }) => [command, args])).toEqual([['site_manage_chat_delete', { id: 'c-1', message: 41 }]]);
    sent[0]?.answer.reject({ kind: 'notFound' });
    await flush();
    expect(view.container.ownerDocument.querySelector('dialog [role="alert"]')?.textContent).toBe(
      'This message is gone already, or it belongs to a moderator only the owner can remove.',
    );
    expect(onDeleted).not.toHaveBeenCalled();
    click('Delete message');
    sent[1]?.answer.resolve(null);
    await flush();
    expect(onDeleted).toHaveBeenCalledTimes(1);
  });
});
