// @vitest-environment jsdom
// My communities over scripted commands: the account gate, the tabs and the invitations'
// count, Accept / Decline / Withdraw with the actions they send, one row at a time, the
// unverified user refused before anything is sent, and a failed answer that keeps the row.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CommunityList } from '../../../../src/ipc/community-types';
import type { SiteUser } from '../../../../src/ipc/types';
import { ada, card, storeFor } from './community-fixtures';
import { placeholderSlots, SlotsProvider } from '../../../../src/shell/frame/slot-contract';
import { deferred, type Deferred } from '../../support/deferred';
import { renderElement, type Rendered } from '../../support/render-element';

const shell = vi.hoisted(() => ({ invoke: vi.fn() }));

vi.mock('../../../../src/ipc/shell-adapter', async (original) => ({
  ...(await original<typeof import('../../../../src/ipc/shell-adapter')>()),
  isDesktop: true,
  invoke: (...args: unknown[]) => shell.invoke(...args),
}));

const { MyCommunities } = await import('../../../../src/screens/communities/my-communities');


let lists: { list: string; before: unknown; answer: Deferred<CommunityList> }[] = [];
let answers: { args: Record<string, unknown>; answer: Deferred<unknown> }[] = [];
let view: Rendered | null = null;
const flash = vi.fn();

beforeEach(() => {
  lists = [];
  answers = [];
  flash.mockReset();
  shell.invoke.mockReset();
  shell.invoke.mockImplementation((command: string, args: Record<string, unknown>) => {
    if (command === 'site_community_media') return Promise.reject(new Error('none'));
    if (command === 'site_communities_mine') {
      const answer = deferred<CommunityList>();
      lists.push({ list: String(args.list), before: args.before, answer });
      return answer.promise;
    }
    const answer = deferred<unknown>();
    answers.push({ args, answer });
    return answer.promise;
  });
});

afterEach(() => {
  view?.unmount();
  view = null;
});

const flush = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));
const $ = (selector: string) => view?.container.querySelector(selector) ?? null;
const button = (text: string, within: ParentNode | null = view?.container ?? null) =>
  [...(within?.querySelectorAll('button') ?? [])].find((node) => node.textContent === text) as HTMLButtonElement | undefined;
const tab = (name: string) => [...(view?.container.querySelectorAll('[role="tab"]') ?? [])].find((node) => node.textContent?.startsWith(name)) as HTMLButtonElement;
const rows = () => [...(view?.container.querySelectorAll('.cm-row-name') ?? [])].map((node) => node.textContent);
const pending = (list: string) => lists.filter((entry) => entry.list === list).at(-1);

async function show(user: SiteUser | null = ada) {
  const store = storeFor(user);
  await store.refresh();
  view = renderElement(
    <SlotsProvider value={placeholderSlots}>
      <MyCommunities onOpen={() => undefined} onBrowse={() => undefined} onSignIn={() => undefined} flash={flash} store={store} />
    </SlotsProvider>,
  );
  await flush();
}

describe('MyCommunities', () => {
  it('asks a signed-out user to sign in and loads nothing', async () => {
    await show(null);
    expect(view?.container.textContent).toContain('Sign in to see your communities.');
    expect(lists).toHaveLength(0);
  });

  it('loads invitations at once, counts them with "+", and loads the other lists on every choice', async () => {
    await show();
    expect(lists.map((entry) => entry.list).sort()).toEqual(['davet', 'uye']);
    pending('davet')?.answer.resolve({ items: [card('i1'), card('i2')], next: '9' });
    pending('uye')?.answer.resolve({ items: [card('j1', { me: { state: 'uye', role: 'sahip', muted: false } })], next: null });
    await flush();
    expect(tab('Invitations').textContent).toContain('2+');
    expect(rows()).toEqual(['Name j1']);
    expect($('.cm-row-side')?.textContent).toBe('Founder');
    act(() => tab('Requests').click());
    act(() => tab('Joined').click());
    expect(lists.map((entry) => entry.list)).toEqual(['davet', 'uye', 'istek', 'uye']);
  });

  it.each([
    ['Accept', 'davet', { action: 'join' }, 'You joined Name r1.'],
    ['Decline', 'davet', { action: 'leave' }, 'Invitation declined.'],
    ['Withdraw request', 'istek', { action: 'cancelRequest' }, 'Your request was withdrawn.'],
  ])('%s sends %s → %j, drops the row and flashes', async (label, list, action, text) => {
    await show();
    if (list === 'istek') act(() => tab('Requests').click());
    else act(() => tab('Invitations').click());
    pending(list)?.answer.resolve({ items: [card('r1'), card('r2')], next: null });
    await flush();
    const row = $('.cm-row');
    act(() => button(label, row)?.click());
    act(() => button(label, row)?.click());
    act(() => button(label, view?.container.querySelectorAll('.cm-row')[1] ?? null)?.click());
    expect(answers.map((entry) => entry.args)).toEqual([{ id: 's-r1', action }]);
    if (list === 'davet') expect(button(label === 'Accept' ? 'Decline' : 'Accept', row)?.disabled).toBe(true);
    answers[0]?.answer.resolve({ state: null, role: null, muted: false });
    await flush();
    expect(rows()).toEqual(['Name r2']);
    expect(flash).toHaveBeenCalledWith(text);
  });

  it('empties the invitations and drops the count when the last one is accepted', async () => {
    await show();
    act(() => tab('Invitations').click());
    pending('davet')?.answer.resolve({ items: [card('i1')], next: null });
    await flush();
    expect(tab('Invitations').textContent).toContain('1');
    act(() => button('Accept')?.click());
    answers[0]?.answer.resolve({ state: 'uye', role: null, muted: false });
    await flush();
    expect(tab('Invitations').textContent).toBe('Invitations');
    expect($('.ui-empty-title')?.textContent).toBe('No invitations');
  });

  it('keeps the row and shows the failure in the join context', async () => {
    await show();
    act(() => tab('Invitations').click());
    pending('davet')?.answer.resolve({ items: [card('i1')], next: null });
    await flush();
    act(() => button('Accept')?.click());
    answers[0]?.answer.reject({ kind: 'forbidden', code: 'yetki' });
    await flush();
    expect(rows()).toEqual(['Name i1']);
    expect($('.cm-alert')?.textContent).toBe('You cannot join this community right now.');
    expect(flash).not.toHaveBeenCalled();
  });

  it('refuses an unverified user before anything is sent', async () => {
    await show({ ...ada, emailVerified: false });
    act(() => tab('Invitations').click());
    pending('davet')?.answer.resolve({ items: [card('i1')], next: null });
    await flush();
    act(() => button('Accept')?.click());
    expect(answers).toHaveLength(0);
    expect($('.cm-alert')?.textContent).toBe('Verify your email to answer invitations and requests.');
  });

  it('shows only the unavailable notice when the chosen list is not there', async () => {
    await show();
    pending('uye')?.answer.reject({ kind: 'notFound' });
    await flush();
    expect($('.ui-empty-title')?.textContent).toBe('Communities are on their way');
    expect($('[role="tab"]')).toBeNull();
  });
});
