// @vitest-environment jsdom
// The composer: the counter from 1800 characters, Enter and Shift+Enter, no send while an input
// method composes, the trimmed text sent, and what the box holds after a failed send.
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Composer } from '../../../../../src/screens/people/messages/composer';
import { renderElement, type Rendered } from '../../../support/render-element';
import { typeText } from './text-box';

let view: Rendered | null = null;
afterEach(() => {
  view?.unmount();
  view = null;
});

function render(onSend: (text: string) => Promise<boolean>, restore = true, disabled = false) {
  view = renderElement(<Composer onSend={onSend} label="Message Ann" restore={restore} disabled={disabled} />);
  const box = view.container.querySelector('textarea');
  if (!box) throw new Error('no text box');
  return box;
}

function press(box: HTMLTextAreaElement, init: KeyboardEventInit & { keyCode?: number }) {
  const event = new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true, ...init });
  if (init.keyCode !== undefined) Object.defineProperty(event, 'keyCode', { get: () => init.keyCode });
  act(() => {
    box.dispatchEvent(event);
  });
  return event;
}

const counter = () => view?.container.querySelector('.pm-composer-count')?.textContent ?? '';
const sendButton = () => [...(view?.container.querySelectorAll('button') ?? [])].find((each) => each.textContent === 'Send');

function deferred() {
  let settle: (sent: boolean) => void = () => undefined;
  const promise = new Promise<boolean>((resolve) => {
    settle = resolve;
  });
  return { promise, settle: (sent: boolean) => act(async () => settle(sent)) };
}

describe('Composer', () => {
  it.each([
    [1799, ''],
    [1800, '1800/2000'],
  ])('shows for %i characters the counter %j', (length, shown) => {
    const box = render(() => Promise.resolve(true));
    typeText(box, 'x'.repeat(length));
    expect(counter()).toBe(shown);
    expect(box.maxLength).toBe(2000);
  });

  it('counts the untrimmed length', () => {
    const box = render(() => Promise.resolve(true));
    typeText(box, `${' '.repeat(10)}${'x'.repeat(1790)}`);
    expect(counter()).toBe('1800/2000');
  });

  it('sends the trimmed text with Enter and empties the box', () => {
    const onSend = vi.fn(() => Promise.resolve(true));
    const box = render(onSend);
    typeText(box, '  hello there \n');
    const event = press(box, {});
    expect(event.defaultPrevented).toBe(true);
    expect(onSend).toHaveBeenCalledWith('hello there');
    expect(box.value).toBe('');
  });

  it.each<[string, KeyboardEventInit & { keyCode?: number }]>([
    ['Shift+Enter', { shiftKey: true }],
    ['Enter during a composition', { isComposing: true }],
    ['Enter with the composing key code', { keyCode: 229 }],
  ])('sends nothing on %s', (_case, init) => {
    const onSend = vi.fn(() => Promise.resolve(true));
    const box = render(onSend);
    typeText(box, 'hello');
    expect(press(box, init).defaultPrevented).toBe(false);
    expect(onSend).not.toHaveBeenCalled();
    expect(box.value).toBe('hello');
  });

  it.each<[string, boolean]>([
    ['a blank text', false],
    ['a disabled composer', true],
  ])('sends nothing for %s', (_case, disabled) => {
    const onSend = vi.fn(() => Promise.resolve(true));
    const box = render(onSend, true, disabled);
    typeText(box, disabled ? 'words' : '   \n ');
    press(box, {});
    act(() => sendButton()?.click());
    expect(onSend).not.toHaveBeenCalled();
    expect(sendButton()?.disabled).toBe(true);
  });

  it('puts the text back after a failure and gives the focus back', async () => {
    const answer = deferred();
    const box = render(() => answer.promise);
    typeText(box, 'first words');
    act(() => sendButton()?.click());
    expect(box.value).toBe('');
    box.blur();
    await answer.settle(false);
    expect(box.value).toBe('first words');
    expect(document.activeElement).toBe(box);
  });

  it('keeps what the user typed meanwhile after a failure', async () => {
    const answer = deferred();
    const box = render(() => answer.promise);
    typeText(box, 'first words');
    press(box, {});
    typeText(box, 'second thoughts');
    await answer.settle(false);
    expect(box.value).toBe('second thoughts');
  });

  it('does not put the text back for a caller that keeps it itself', async () => {
    const answer = deferred();
    const box = render(() => answer.promise, false);
    typeText(box, 'a reply');
    press(box, {});
    await answer.settle(false);
    expect(box.value).toBe('');
    expect(document.activeElement).toBe(box);
  });
});
