// @vitest-environment jsdom
// The account gate panel in its three states: the check under way, the sign-in prompt for the
// caller's purpose (its request, or the sign-in dialog without one) and the verify prompt that
// opens the verification step; nothing once the user may act.
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import { placeholderSlots, SlotsProvider, type DialogSlotProps } from '../../../../src/shell/frame/slot-contract';
import { GatePanel } from '../../../../src/shell/site-kit/gate-panel';
import { renderElement } from '../../support/render-element';

afterEach(() => setLanguage('en'));

const what = { en: 'post a topic', tr: 'Konu açmak' };

/** A stand-in of the sign-in dialog that shows whether it is open and at which step. */
function DialogProbe(props: DialogSlotProps) {
  return props.open ? <p data-dialog={String(props.step)}>dialog</p> : null;
}

function renderGate(element: React.ReactNode) {
  return renderElement(<SlotsProvider value={{ ...placeholderSlots, SignInDialog: DialogProbe }}>{element}</SlotsProvider>);
}

const press = (button: Element | null) => act(() => (button as HTMLButtonElement).click());

describe('GatePanel', () => {
  it('says that the account is being checked', () => {
    const view = renderGate(<GatePanel gate="checking" what={what} />);
    expect(view.container.textContent).toBe('Checking your account…');
    expect(view.container.querySelector('[role="status"]')).not.toBeNull();
    expect(view.container.querySelector('button')).toBeNull();
    view.unmount();
  });

  it('asks to sign in for the purpose through the caller, in both languages', () => {
    const onSignIn = vi.fn();
    const view = renderGate(<GatePanel gate="signin" what={what} onSignIn={onSignIn} />);
    expect(view.container.querySelector('.sk-gate-text')?.textContent).toBe('Sign in to post a topic.');
    press(view.container.querySelector('button'));
    expect(onSignIn).toHaveBeenCalledTimes(1);
    expect(view.container.querySelector('[data-dialog]')).toBeNull();
    setLanguage('tr');
    view.rerender(
      <SlotsProvider value={{ ...placeholderSlots, SignInDialog: DialogProbe }}>
        <GatePanel gate="signin" what={what} onSignIn={onSignIn} />
      </SlotsProvider>,
    );
    expect(view.container.querySelector('.sk-gate-text')?.textContent).toBe('Konu açmak için giriş yap.');
    expect(view.container.querySelector('button')?.textContent).toBe('Giriş yap');
    view.unmount();
  });

  it('opens the sign-in dialog itself without a sign-in request', () => {
    const view = renderGate(<GatePanel gate="signin" what={what} />);
    press(view.container.querySelector('button'));
    expect(view.container.querySelector('[data-dialog]')?.getAttribute('data-dialog')).toBe('form');
    view.unmount();
  });

  it('asks to verify and opens the verification step, also in its compact form', () => {
    const onSignIn = vi.fn();
    const view = renderGate(<GatePanel gate="verify" what={what} onSignIn={onSignIn} compact />);
    expect(view.container.querySelector('.sk-gate-compact')).not.toBeNull();
    expect(view.container.querySelector('.sk-gate-text')?.textContent).toBe('Verify your email to post a topic. It takes one link from your inbox.');
    const button = view.container.querySelector('button');
    expect(button?.textContent).toBe('Verify email');
    press(button);
    expect(onSignIn).not.toHaveBeenCalled();
    expect(view.container.querySelector('[data-dialog]')?.getAttribute('data-dialog')).toBe('verify');
    view.unmount();
  });

  it('keeps its dialog open once the gate has opened, until the dialog closes itself', () => {
    const view = renderGate(<GatePanel gate="verify" what={what} />);
    press(view.container.querySelector('button'));
    view.rerender(
      <SlotsProvider value={{ ...placeholderSlots, SignInDialog: DialogProbe }}>
        <GatePanel gate={null} what={what} />
      </SlotsProvider>,
    );
    expect(view.container.querySelector('.sk-gate')).toBeNull();
    expect(view.container.querySelector('[data-dialog]')?.getAttribute('data-dialog')).toBe('verify');
    view.unmount();
  });

  it('shows nothing when the user may act', () => {
    const view = renderGate(<GatePanel gate={null} what={what} />);
    expect(view.container.innerHTML).toBe('');
    view.unmount();
  });
});
