// @vitest-environment jsdom
// Where the dashboard puts its favourites: without an owner of the activity slot, in today's
// favourites card; with one, handed to it as the favourite skills together with the ways out.
import { createElement } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { AccountDashboard } from '../../../../src/screens/account/account-dashboard';
import { placeholderSlots, SlotsProvider, type ScreenSlotProps } from '../../../../src/shell/frame/slot-contract';
import { fakeSessionStore, sessionAs } from '../../support/fake-session';
import { renderElement, type Rendered } from '../../support/render-element';

let view: Rendered | null = null;
afterEach(() => {
  view?.unmount();
  view = null;
});

const handed = { openTool: vi.fn(), openTopic: vi.fn(), navigate: vi.fn(), requestSignIn: vi.fn(() => Promise.resolve(false)) };

function dashboard() {
  return createElement(AccountDashboard, {
    overview: null,
    ...handed,
    requestVerification: () => Promise.resolve(false),
    store: fakeSessionStore(sessionAs(null)).store,
  });
}

describe('the dashboard’s favourites', () => {
  it('stay in their card while nobody fills the activity slot', () => {
    view = renderElement(dashboard());
    const card = view.container.querySelector('[aria-label="Favorites"]');
    expect(card?.querySelector('h2')?.textContent).toBe('Favorites');
    expect(card?.querySelector('.ac-empty')?.textContent).toBe('No favorites yet.');
    expect(view.container.querySelector('[role="tablist"]')).toBeNull();
  });

  it('are handed to the activity with the ways to a topic, a tool, a screen and the sign-in', () => {
    let given: ScreenSlotProps | null = null;
    const Activity = (props: ScreenSlotProps) => {
      given = props;
      return createElement('section', { className: 'test-activity' }, props.favorites as never);
    };
    view = renderElement(createElement(SlotsProvider, { value: { ...placeholderSlots, AccountActivity: Activity } }, dashboard()));
    expect(view.container.querySelector('[aria-label="Favorites"]')).toBeNull();
    expect(view.container.querySelector('.test-activity .ac-empty')?.textContent).toBe('No favorites yet.');
    const props = given as unknown as typeof handed;
    expect([props.openTool, props.openTopic, props.navigate]).toEqual([handed.openTool, handed.openTopic, handed.navigate]);
    (props.requestSignIn as () => void)();
    expect(handed.requestSignIn).toHaveBeenCalledTimes(1);
  });
});
