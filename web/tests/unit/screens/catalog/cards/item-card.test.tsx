// @vitest-environment jsdom
// The grid card and the list row as rendered: what the button does, the check box's rule, the
// favourite failure in place of the description, and the quick peek's shortcut.
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import type { Item } from '../../../../../src/ipc/types';
import { ItemCard, type ItemCardProps, ItemRow } from '../../../../../src/screens/catalog/cards';
import { SlotsProvider, placeholderSlots } from '../../../../../src/shell/frame/slot-contract';
import { makeItem } from '../../../support/items';
import { type Rendered, renderElement } from '../../../support/render-element';

let rendered: Rendered | null = null;
afterEach(() => {
  rendered?.unmount();
  rendered = null;
  setLanguage('en');
});

const SKILL = makeItem({ id: 'skill:a', name: 'alpha', repo: 'acme/alpha', install: { kind: 'skill', revision: 'b'.repeat(40) }, stars: 1530, description: 'Reads PDFs.' });

function props(fields: Partial<ItemCardProps> = {}): ItemCardProps {
  return {
    item: SKILL,
    favorite: false,
    installed: false,
    targetId: 'codex',
    job: null,
    progress: null,
    canInstall: true,
    onOpen: vi.fn(),
    onFavorite: vi.fn(),
    onInstall: vi.fn(),
    onViewQueue: vi.fn(),
    ...fields,
  };
}

const PeekStandIn = ({ item }: { item?: Item }) => <div className="qp-peek">peek of {item?.name}</div>;

function render(element: React.ReactElement): HTMLElement {
  rendered = renderElement(<SlotsProvider value={{ ...placeholderSlots, ItemPeek: PeekStandIn as never }}>{element}</SlotsProvider>);
  return rendered.container;
}

function press(element: Element | null) {
  act(() => (element as HTMLElement).click());
}

describe.each([
  ['card', ItemCard],
  ['row', ItemRow],
] as const)('item %s', (_name, Card) => {
  it('is a list item named by the item, with its marks', () => {
    const root = render(<Card {...props({ ticked: true, opened: true })} />).querySelector('[role=listitem]');
    expect(root?.getAttribute('aria-label')).toBe('alpha');
    expect(root?.getAttribute('data-item')).toBe('skill:a');
    expect(root?.hasAttribute('data-ticked')).toBe(true);
    expect(root?.hasAttribute('data-opened')).toBe(true);
    expect(root?.querySelector('[data-trust]')?.textContent).toBe('Pinned source');
  });

  it('installs, opens the queue or opens the item by state', () => {
    const ready = props();
    press(render(<Card {...ready} />).querySelector('.cc-install'));
    expect(ready.onInstall).toHaveBeenCalledWith(SKILL);
    rendered?.unmount();
    const waiting = props({ job: 'waiting' });
    press(render(<Card {...waiting} />).querySelector('.cc-install'));
    expect(waiting.onViewQueue).toHaveBeenCalled();
    rendered?.unmount();
    const installed = props({ installed: true });
    press(render(<Card {...installed} />).querySelector('.cc-install'));
    expect(installed.onOpen).toHaveBeenCalledWith(SKILL);
  });

  it('offers the check box only for a selectable item', () => {
    const onTick = vi.fn();
    const box = render(<Card {...props({ onTick })} />).querySelector<HTMLInputElement>('input[type=checkbox]');
    expect(box?.getAttribute('aria-label')).toBe('Select alpha');
    press(box);
    expect(onTick).toHaveBeenCalledWith(SKILL);
    rendered?.unmount();
    expect(render(<Card {...props({ onTick, installed: true })} />).querySelector('input[type=checkbox]')).toBeNull();
    rendered?.unmount();
    expect(render(<Card {...props({ onTick, item: makeItem({ id: 'zuv-live:x' }) })} />).querySelector('input[type=checkbox]')).toBeNull();
  });

  it('shows the favourite failure in place of the description until the next press', async () => {
    let fail = true;
    const onFavorite = vi.fn(() => (fail ? Promise.reject(new Error('no')) : Promise.resolve()));
    const root = render(<Card {...props({ onFavorite })} />);
    const star = root.querySelector('.cc-favorite');
    expect(star?.getAttribute('aria-label')).toBe('Add alpha to favorites');
    await act(async () => (star as HTMLElement).click());
    expect(root.querySelector('[role=alert]')?.textContent).toBe('Could not save the favorite. Try again.');
    fail = false;
    await act(async () => (star as HTMLElement).click());
    expect(root.querySelector('[role=alert]')).toBeNull();
    expect(root.querySelector('.cc-description')?.textContent).toBe('Reads PDFs.');
  });

  it('asks for the peek on Shift+Space, once per press, and closes it again', () => {
    const onPeek = vi.fn();
    const onPeekClose = vi.fn();
    const root = render(<Card {...props({ onPeek, onPeekClose })} />);
    const name = root.querySelector<HTMLButtonElement>('.cc-name');
    const key = (repeat: boolean) => act(() => void name?.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', code: 'Space', shiftKey: true, repeat, bubbles: true })));
    key(false);
    key(true);
    expect(onPeek).toHaveBeenCalledTimes(1);
    expect(onPeek.mock.calls[0]?.[1]).toBe(root.querySelector('[role=listitem]'));
    rendered?.rerender(
      <SlotsProvider value={{ ...placeholderSlots, ItemPeek: PeekStandIn as never }}>
        <Card {...props({ onPeek, onPeekClose, peeked: true })} />
      </SlotsProvider>,
    );
    expect(root.querySelector('.qp-peek')?.textContent).toBe('peek of alpha');
    key(false);
    expect(onPeekClose).toHaveBeenCalledTimes(1);
  });
});

describe('stars', () => {
  it('is compact with a title, and an empty placeholder without stars', () => {
    const root = render(<ItemCard {...props()} />);
    const stars = root.querySelector('.cc-stars');
    expect(stars?.getAttribute('title')).toBe('1,530 GitHub stars');
    expect(stars?.textContent).toBe('1.5K GitHub stars');
    rendered?.unmount();
    const none = render(<ItemCard {...props({ item: makeItem({ id: 'skill:b' }) })} />).querySelector('.cc-stars');
    expect(none?.hasAttribute('data-empty')).toBe(true);
  });
});
