// @vitest-environment jsdom
// The page's sign-in and verification prompts in the management screens: which failures open
// which prompt, that an action started by the user opens it beside its text, and that a load
// failure opens none.
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { SiteErrorRecord } from '../../../../src/ipc/site-errors';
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

const { actionFailureText, ManagePromptsProvider } = await import('../../../../src/screens/community-manage/manage-prompts');
const { InviteForm } = await import('../../../../src/screens/community-manage/invite-form');
const { IncomingOffer } = await import('../../../../src/screens/community-manage/incoming-offer');
const { PeopleLists } = await import('../../../../src/screens/community-manage/people-lists');
const { capabilitiesOf } = await import('../../../../src/screens/community-manage/permissions');

fakeModalDialogs();

const sent = holdShellCalls(shell.invoke);
let view: Rendered | null = null;

afterEach(() => {
  view?.unmount();
  view = null;
});

const flush = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));
const doc = () => view?.container.ownerDocument ?? document;
const button = (text: string) => [...doc().querySelectorAll('button')].find((one) => one.textContent === text && !one.closest('dialog:not([open])')) as HTMLButtonElement;
const notes = () => [...doc().querySelectorAll('.mg-note, [role="alert"]')].map((note) => note.textContent).filter(Boolean);
const prompts = () => ({ onSignIn: vi.fn(), onVerify: vi.fn() });

describe('the prompt a failed action opens', () => {
  it.each<[string, SiteErrorRecord, 'signIn' | 'verify' | null, string]>([
    ['a lost session', { kind: 'unauthenticated' }, 'signIn', 'Sign in to continue.'],
    ['an unverified e-mail', { kind: 'emailUnverified' }, 'verify', 'Verify your email first.'],
    ['a refusal', { kind: 'forbidden', code: 'yetki' }, null, 'You are not allowed to do this here any more. Reload the community to see your current permissions.'],
    ['a person gone from the list', { kind: 'notFound' }, null, 'This person is no longer on this list. Reload the list.'],
  ])('%s', (_name, error, opened, text) => {
    const page = prompts();
    expect(actionFailureText(error, 'members', page)).toBe(text);
    expect(page.onSignIn).toHaveBeenCalledTimes(opened === 'signIn' ? 1 : 0);
    expect(page.onVerify).toHaveBeenCalledTimes(opened === 'verify' ? 1 : 0);
  });

  it('gives the text alone where the page offers no prompt', () => {
    expect(actionFailureText({ kind: 'unauthenticated' }, 'invite', {})).toBe('Sign in to continue.');
    expect(actionFailureText({ kind: 'emailUnverified' }, 'invite', { onSignIn: vi.fn() })).toBe('Verify your email first.');
  });
});

describe('the management screens under the page’s prompts', () => {
  const community = detail({ me: { state: 'uye', role: 'sahip', muted: false }, can: { post: true, chat: true, manage: true, owner: true, perms: 127 } });

  it('the invitation form opens the verification prompt and shows the text', async () => {
    const page = prompts();
    view = renderElement(
      <ManagePromptsProvider value={page}>
        <InviteForm communityId="c-1" />
      </ManagePromptsProvider>,
    );
    const field = doc().querySelector('input') as HTMLInputElement;
    act(() => {
      const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set;
      set?.call(field, 'nova');
      field.dispatchEvent(new Event('input', { bubbles: true }));
    });
    act(() => button('Invite').click());
    expect(sent.map(({ command }) => command)).toEqual(['site_manage_member']);
    sent[0]?.answer.reject({ kind: 'emailUnverified' });
    await flush();
    expect(page.onVerify).toHaveBeenCalledTimes(1);
    expect(page.onSignIn).not.toHaveBeenCalled();
    expect(notes()).toEqual(['Verify your email first.']);
  });

  it('declining an offer without a session opens the sign-in prompt', async () => {
    const page = prompts();
    view = renderElement(
      <ManagePromptsProvider value={page}>
        <IncomingOffer community={community} until={Date.UTC(2099, 0, 1)} reloadPage={() => undefined} onReloadCommunity={() => undefined} />
      </ManagePromptsProvider>,
    );
    act(() => button('Decline').click());
    sent[0]?.answer.reject({ kind: 'unauthenticated' });
    await flush();
    expect(page.onSignIn).toHaveBeenCalledTimes(1);
    expect(notes()).toEqual(['Sign in to continue.']);
  });

  it('a people list that fails to load for want of a session opens no prompt', async () => {
    const page = prompts();
    view = renderElement(
      <ManagePromptsProvider value={page}>
        <PeopleLists
          community={community}
          caps={capabilitiesOf(community)}
          lists={['uye']}
          viewerId="u-1"
          invitations={0}
          onReloadCommunity={() => undefined}
          onRolesChanged={() => undefined}
        />
      </ManagePromptsProvider>,
    );
    expect(sent.map(({ command }) => command)).toEqual(['site_manage_members']);
    sent[0]?.answer.reject({ kind: 'unauthenticated' });
    await flush();
    expect(page.onSignIn).not.toHaveBeenCalled();
    expect(doc().body.textContent).toContain('Sign in to continue.');
  });
});
