// @vitest-environment jsdom
// The sign-in dialog in jsdom with a fake shell: its reason and step, the GitHub button that
// only opens the flow, and the account handed back after a sign-in.
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createFakeShell, installShell, type FakeShell } from '../../support/fake-shell';
import { fakeModalDialogs } from '../../support/modal-dialog';
import { loadBeforeTests } from '../../support/load-before-tests';
import { type Rendered, renderElement } from '../../support/render-element';
import type { SiteUser } from '../../../../src/ipc/types';

const RELOAD_TIMEOUT_MS = 20_000;
fakeModalDialogs();
loadBeforeTests(() => Promise.all([import('../../../../src/screens/account/sign-in-dialog'), import('../../../../src/ipc/session-store')]));

const ada: SiteUser = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };

let view: Rendered | null = null;
afterEach(() => {
  view?.unmount();
  view = null;
  installShell(null);
});

async function settle(): Promise<void> {
  await act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

function type(input: HTMLInputElement, value: string): void {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set;
  act(() => {
    setter?.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

function button(text: string): HTMLButtonElement {
  const found = [...document.querySelectorAll('button')].find((each) => each.textContent?.trim() === text);
  if (!found) throw new Error(`no button ${text}`);
  return found;
}

async function openDialog(step: 'form' | 'verify', shell: FakeShell, user: SiteUser | null = null) {
  installShell(shell);
  shell.answer('site_session', user ? { signedIn: true, user, protected: true } : { signedIn: false, user: null, protected: false });
  shell.answer('site_me', { user });
  const { SignInDialog } = await import('../../../../src/screens/account/sign-in-dialog');
  const { createSessionStore } = await import('../../../../src/ipc/session-store');
  const store = createSessionStore();
  store.subscribe(() => undefined);
  const account = vi.fn();
  const onClose = vi.fn();
  view = renderElement(<SignInDialog open step={step} reason="Sign in to save favourites." onClose={onClose} account={account} store={store} />);
  await settle();
  return { account, onClose, banner: () => document.querySelector('.ac-banner')?.textContent ?? null };
}

describe('sign-in dialog', () => {
  it(
    'shows its reason and, after Continue with GitHub, where to finish',
    async () => {
      const shell = createFakeShell();
      shell.answer('site_flow_open', 'flow-1');
      const dialog = await openDialog('form', shell);
      expect(document.querySelector('dialog')?.textContent).toContain('Sign in to save favourites.');
      act(() => button('Continue with GitHub').click());
      await settle();
      expect(shell.calls.filter((call) => call.command === 'site_flow_open').map((call) => call.args)).toEqual([
        { request: { kind: 'signIn', provider: 'github' } },
      ]);
      expect(dialog.banner()).toBe('Finish signing in in the window that opened.');
      expect(shell.listenerCount('site-flow')).toBe(0);
    },
    RELOAD_TIMEOUT_MS,
  );

  it(
    'shows the site error when the window cannot open',
    async () => {
      const shell = createFakeShell();
      shell.answer('site_flow_open', { kind: 'unavailable' }, true);
      const dialog = await openDialog('form', shell);
      act(() => button('Continue with GitHub').click());
      await settle();
      expect(dialog.banner()).not.toBeNull();
      expect(document.querySelector('.ac-banner')?.getAttribute('data-tone')).toBe('error');
    },
    RELOAD_TIMEOUT_MS,
  );

  it(
    'hands back the account after a password sign-in',
    async () => {
      const shell = createFakeShell();
      shell.answer('site_login', { user: ada });
      const dialog = await openDialog('form', shell);
      type(document.querySelector<HTMLInputElement>('input[name=email]')!, 'ada@example.test');
      type(document.querySelector<HTMLInputElement>('input[name=password]')!, 'a quiet harbour at dawn');
      act(() => document.querySelector<HTMLFormElement>('.ac-form')!.requestSubmit());
      await settle();
      expect(dialog.account).toHaveBeenCalledWith(ada);
    },
    RELOAD_TIMEOUT_MS,
  );

  it(
    'opens on the verify step for a signed-in user who may go on without confirming',
    async () => {
      const shell = createFakeShell();
      const unverified = { ...ada, emailVerified: false };
      const dialog = await openDialog('verify', shell, unverified);
      expect(document.querySelector('.ac-form')?.getAttribute('data-step')).toBe('verify');
      expect(document.querySelector('dialog')?.textContent).toContain('ada@example.test');
      act(() => button('Continue without verifying').click());
      await settle();
      expect(dialog.account).toHaveBeenCalledWith(unverified);
    },
    RELOAD_TIMEOUT_MS,
  );
});
