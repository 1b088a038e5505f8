// @vitest-environment jsdom
// The bundle sheet's footer by the unlock's state and phase: the loading and error lines, an
// owned bundle without an unlock button, the balance that could not be read (its question names
// the site's host), an error after a failed unlock, and "Get credits" when short.
import { act, createRef } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SITE_HOST } from '../../../../src/config/build-settings';
import type { BundleDetail } from '../../../../src/screens/market/bundle-records';
import { UnlockFooter, type UnlockFooterProps } from '../../../../src/screens/market/unlock-footer';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const DETAIL: BundleDetail = {
  id: 'seo', title: 'SEO pack', summary: '', owner: '', items: 3, price: 80, save: null, cost: 80, owned: false, mine: false, page: 1, more: false, skills: [],
};

let host: HTMLElement;
let root: Root;

beforeEach(() => {
  host = document.createElement('div');
  document.body.append(host);
  root = createRoot(host);
});

afterEach(() => {
  act(() => root.unmount());
  host.remove();
});

function show(props: Partial<UnlockFooterProps>) {
  const actions = { onUnlock: vi.fn(), onCancel: vi.fn(), onSpend: vi.fn(), onGetCredits: vi.fn() };
  act(() =>
    root.render(
      <UnlockFooter detail={DETAIL} loadError={null} state={null} phase={{ kind: 'idle' }} total={null} unlockButton={createRef()} {...actions} {...props} />,
    ),
  );
  return actions;
}

const buttons = () => [...host.querySelectorAll('button')].map((button) => button.textContent?.trim());

describe('UnlockFooter', () => {
  it('says the price is loading, or the load error, before a detail', () => {
    show({ detail: null });
    expect(host.textContent).toBe('Loading the price…');
    show({ detail: null, loadError: { kind: 'offline' } });
    expect(host.textContent).not.toBe('Loading the price…');
    expect(buttons()).toEqual([]);
  });

  it('shows an owned bundle without an unlock button', () => {
    show({ state: { kind: 'owned' } });
    expect(host.querySelector('[role=status]')?.textContent?.trim()).toBe('Unlocked. These skills are yours.');
    show({ detail: { ...DETAIL, mine: true }, state: { kind: 'owned' } });
    expect(host.querySelector('[role=status]')?.textContent?.trim()).toBe('This is your bundle.');
    expect(buttons()).toEqual([]);
  });

  it('says the balance after an unlock only when it changed', () => {
    show({ state: { kind: 'owned' }, phase: { kind: 'done', cost: 30, totalBefore: 40 }, total: 40 });
    expect(host.querySelector('[role=status]')?.textContent?.trim()).toBe('Unlocked for 30 credits.');
    show({ state: { kind: 'owned' }, phase: { kind: 'done', cost: 30, totalBefore: 40 }, total: 10 });
    expect(host.querySelector('[role=status]')?.textContent?.trim()).toBe('Unlocked for 30 credits. Your balance is 10 credits.');
  });

  it('asks with the site’s host when the balance could not be read', () => {
    const actions = show({ state: { kind: 'unknown', cost: 80 } });
    expect(host.textContent).toContain('Your balance could not be read just now.');
    expect(buttons()).toEqual(['Unlock for 80 credits']);
    act(() => host.querySelector('button')?.click());
    expect(actions.onUnlock).toHaveBeenCalled();
    show({ state: { kind: 'unknown', cost: 80 }, phase: { kind: 'confirm' } });
    expect(host.querySelector('[role=group]')?.getAttribute('aria-label')).toBe(
      `Unlock “SEO pack” for 80 credits? Your balance could not be read just now; ${SITE_HOST} checks it before anything is spent.`,
    );
    expect(document.activeElement?.textContent).toBe('Spend 80 credits');
  });

  it('shows an unlock failure as an alert in the danger tone, and a refusal for credits with "Get credits"', () => {
    show({ state: { kind: 'ready', cost: 80, balance: 100, after: 20 }, phase: { kind: 'error', error: { kind: 'offline' } } });
    expect(host.querySelector('[role=alert]')?.getAttribute('data-tone')).toBe('danger');
    expect(buttons()).toEqual(['Unlock for 80 credits']);
    const actions = show({ state: { kind: 'ready', cost: 80, balance: 100, after: 20 }, phase: { kind: 'error', error: { kind: 'paymentRequired', code: 'kredi' } } });
    expect(host.textContent).toContain('Not enough credits.');
    act(() => host.querySelector('button')?.click());
    expect(actions.onGetCredits).toHaveBeenCalled();
  });
});
