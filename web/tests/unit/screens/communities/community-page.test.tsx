// @vitest-environment jsdom
// The community page over scripted commands: a signed-out user's page (sign-in only, the
// members behind the gate, nothing sent), an unverified user's action refused before anything
// is sent, one action at a time, a failure in the status line, and the failed states.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SiteUser } from '../../../../src/ipc/types';
import { ada, detail, storeFor } from './community-fixtures';
import { deferred, type Deferred } from '../../support/deferred';
import { renderElement, type Rendered } from '../../support/render-element';
import { placeholderSlots, SlotsProvider, type ScreenSlotProps, type Slots } from '../../../../src/shell/frame/slot-contract';

const shell = vi.hoisted(() => ({ invoke: vi.fn() }));

vi.mock('../../../../src/ipc/shell-adapter', async (original) => ({
  ...(await original<typeof import('../../../../src/ipc/shell-adapter')>()),
  isDesktop: true,
  invoke: (...args: unknown[]) => shell.invoke(...args),
}));

const { CommunityPage } = await import('../../../../src/screens/communities/page/community-page');

let record: unknown = detail({ can: { join: true } });
let sent: { command: string; args: Record<string, unknown>; answer: Deferred<unknown> }[] = [];
let view: Rendered | null = null;
const asks = { signIn: vi.fn(), verify: vi.fn(), flash: vi.fn(), back: vi.fn() };

beforeEach(() => {
  record = detail({ can: { join: true } });
  sent = [];
  for (const ask of Object.values(asks)) ask.mockReset();
  shell.invoke.mockReset();
  shell.invoke.mockImplementation((command: string, args: Record<string, unknown>) => {
    if (command === 'site_community') return 'kind' in (record as object) ? Promise.reject(record) : Promise.resolve(record);
    const answer = deferred<unknown>();
    sent.push({ command, args, answer });
    return answer.promise;
  });
});

afterEach(() => {
  view?.unmount();
  view = null;
});

const flush = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));
const $ = (selector: string) => view?.container.querySelector(selector) ?? null;
const button = (text: string) => [...(view?.container.querySelectorAll('button') ?? [])].find((node) => node.textContent === text) as HTMLButtonElement | undefined;
const tab = (name: string) => [...(view?.container.querySelectorAll('[role="tab"]') ?? [])].find((node) => node.textContent === name) as HTMLButtonElement;

async function show(user: SiteUser | null, slots: Slots = placeholderSlots) {
  view = renderElement(
    <SlotsProvider value={slots}>
      <CommunityPage
        communityKey="ajanlar"
        tab={null}
        topic={null}
        backLabel="All communities"
        onBack={asks.back}
        flash={asks.flash}
        requestSignIn={asks.signIn}
        requestVerification={asks.verify}
        store={storeFor(user)}
      />
    </SlotsProvider>,
  );
  await flush();
  await flush();
}

describe('CommunityPage', () => {
  it('gives a signed-out user the sign-in action alone and the members behind the gate, sending nothing', async () => {
    await show(null);
    const actions = [...(view?.container.querySelectorAll('.cm-page-actions button') ?? [])].map((node) => node.textContent);
    expect(actions).toEqual(['Sign in to join']);
    act(() => button('Sign in to join')?.click());
    expect(asks.signIn).toHaveBeenCalledTimes(1);
    act(() => tab('Members').click());
    expect($('.cm-section')?.textContent).toContain('Sign in to see the members.');
    act(() => tab('Chat').click());
    expect($('.cm-section')?.textContent).toContain('The chat is open to members. Sign in and join to write here.');
    expect(sent).toEqual([]);
  });

  it('asks an unverified user to verify and sends nothing', async () => {
    await show({ ...ada, emailVerified: false });
    act(() => button('Join')?.click());
    expect(asks.verify).toHaveBeenCalledTimes(1);
    expect($('.cm-page-status')?.textContent).toBe('Verify your email to join communities.');
    expect(sent).toEqual([]);
  });

  it('runs one action at a time and shows a failure in the danger tone, keeping the page', async () => {
    await show(ada);
    act(() => button('Join')?.click());
    act(() => button('Join')?.click());
    expect(sent.map((call) => [call.command, call.args])).toEqual([['site_community_membership', { id: 'c-1', action: { action: 'join' } }]]);
    await act(async () => sent[0]?.answer.reject({ kind: 'unauthenticated' }));
    await flush();
    expect(asks.signIn).toHaveBeenCalledTimes(1);
    expect($('.cm-page-status')?.getAttribute('data-tone')).toBe('danger');
    expect($('.cm-page-status')?.textContent).toBe('Sign in to continue.');
    expect(button('Join')).toBeDefined();
  });

  it.each([
    ['notFound', { kind: 'notFound', code: 'yok' }, 'This community is not available', false],
    ['offline', { kind: 'offline' }, 'The community could not open', true],
  ])('shows the %s state, with a retry only when it may help', async (_case, failure, title, retry) => {
    record = failure;
    await show(ada);
    expect($('.ui-empty-title')?.textContent).toBe(title);
    expect(button('Try again') !== undefined).toBe(retry);
    act(() => button('All communities')?.click());
    expect(asks.back).toHaveBeenCalled();
  });

  describe('the management rule', () => {
    const managing: Slots = {
      ...placeholderSlots,
      manageSections: (community) => (community.can.owner ? ['settings', 'log'] : []),
      ManageMenu: ({ onOpen }: ScreenSlotProps) => (
        <button type="button" onClick={() => (onOpen as (section: string) => void)('log')}>
          Manage menu
        </button>
      ),
      ManagePanel: ({ section }: ScreenSlotProps) => <p>Managing at {String(section)}</p>,
    };
    const tabs = () => [...(view?.container.querySelectorAll('[role="tab"]') ?? [])].map((node) => node.textContent);

    it('gives an owner whose record says manage false the manage section and menu', async () => {
      record = detail({ tabs: ['konular'], me: { state: 'uye', role: 'sahip', muted: false }, can: { owner: true, manage: false } });
      await show(ada, managing);
      expect(tabs()).toEqual(['Topics', 'Manage']);
      act(() => button('Manage menu')?.click());
      expect($('.cm-section')?.textContent).toBe('Managing at log');
      expect(tab('Manage').getAttribute('aria-selected')).toBe('true');
    });

    it('offers a member neither', async () => {
      record = detail({ tabs: ['konular', 'yonetim'], me: { state: 'uye', role: null, muted: false } });
      await show(ada, managing);
      expect(tabs()).toEqual(['Topics']);
      expect(button('Manage menu')).toBeUndefined();
    });
  });
});
