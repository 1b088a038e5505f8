// @vitest-environment jsdom
// The new-topic dialog in jsdom with a fake shell: the announcements channel only for an
// administrator, a site field error that returns to Write and marks its field, a community's
// refusal in the community's words, and a rate limit counted down on the submit button.
import { act, createElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeShell, installShell, type FakeShell } from '../../support/fake-shell';
import { fakeModalDialogs } from '../../support/modal-dialog';
import { loadBeforeTests } from '../../support/load-before-tests';
import { type Rendered, renderElement } from '../../support/render-element';

fakeModalDialogs();
loadBeforeTests(() => import('../../../../src/screens/discussions/topic-composer'));

// Each test loads the dialog afresh for its shell, which takes a while on a busy machine.
const LOAD_TIMEOUT_MS = 20_000;
const ada = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };

let view: Rendered | null = null;

beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date', 'requestAnimationFrame'] }));
afterEach(() => {
  view?.unmount();
  view = null;
  vi.useRealTimers();
  installShell(null);
});

async function flush(ms = 0): Promise<void> {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

async function openComposer(shell: FakeShell, admin: boolean, props: Record<string, unknown> = {}) {
  shell.answer('site_session', { signedIn: true, user: ada, protected: true });
  shell.answer('site_me', { user: ada, admin });
  installShell(shell);
  const { TopicComposer } = await import('../../../../src/screens/discussions/topic-composer');
  const posted = vi.fn();
  const closed = vi.fn();
  view = renderElement(createElement(TopicComposer, { open: true, onClose: closed, onPosted: posted, ...props }));
  await flush();
  return { posted, closed };
}

const dialog = () => document.querySelector('dialog') as HTMLDialogElement;
const radios = () => [...dialog().querySelectorAll<HTMLInputElement>('input[type="radio"][name$="-channel"]')].map((radio) => radio.value);
const submit = () => [...dialog().querySelectorAll('button')].find((button) => /Post topic|Try again in/.test(button.textContent ?? '')) as HTMLButtonElement;

function type(field: HTMLInputElement | HTMLTextAreaElement, value: string): void {
  const prototype = field instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
  act(() => {
    Object.getOwnPropertyDescriptor(prototype, 'value')?.set?.call(field, value);
    field.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

function fill(title: string, body: string): void {
  type(dialog().querySelector('input[maxlength="160"]') as HTMLInputElement, title);
  type(dialog().querySelector('textarea') as HTMLTextAreaElement, body);
}

describe('the new-topic dialog', () => {
  it('offers announcements to administrators only', async () => {
    await openComposer(createFakeShell(), false);
    expect(radios()).toEqual(['genel', 'yardim', 'vitrin', 'benchmark', 'fikir']);
    view?.unmount();
    view = null;
    await openComposer(createFakeShell(), true);
    expect(radios()).toContain('duyuru');
  }, LOAD_TIMEOUT_MS);

  it('returns to Write and marks the title the site refused', async () => {
    const shell = createFakeShell();
    const { posted } = await openComposer(shell, false, { initialChannel: 'yardim' });
    fill('A fine title', 'A body that is long enough.');
    shell.answer('site_topic_create', { kind: 'validation', code: 'icerik', field: 'title' }, true);
    act(() => submit().click());
    await flush();
    expect(shell.calls.find((call) => call.command === 'site_topic_create')?.args).toEqual({
      topic: { channel: 'yardim', title: 'A fine title', body: 'A body that is long enough.', skill: null },
    });
    expect(posted).not.toHaveBeenCalled();
    const title = dialog().querySelector('input[maxlength="160"]') as HTMLInputElement;
    expect(title.getAttribute('aria-invalid')).toBe('true');
    expect(dialog().textContent).toContain('This text contains words that are not allowed.');
    // Typing in the field clears the site's message.
    type(title, 'A finer title');
    expect(dialog().textContent).not.toContain('This text contains words that are not allowed.');
  }, LOAD_TIMEOUT_MS);

  it('posts in a community through its create function and words a refusal as the community does', async () => {
    const shell = createFakeShell();
    const create = vi.fn().mockRejectedValueOnce({ kind: 'forbidden', code: 'uye' }).mockResolvedValueOnce({ id: 't-new' });
    const { posted, closed } = await openComposer(shell, false, { community: { name: 'Agents Lab', create } });
    expect(dialog().textContent).toContain('New topic in Agents Lab');
    expect(radios()).toEqual([]);
    fill('  A fine title  ', 'A body that is long enough.');
    act(() => submit().click());
    await flush();
    expect(create).toHaveBeenCalledWith({ title: 'A fine title', text: 'A body that is long enough.' });
    expect(dialog().querySelector('.dc-note')?.textContent).toBe('Join this community to do this.');
    act(() => submit().click());
    await flush();
    expect(posted).toHaveBeenCalledWith(expect.objectContaining({ id: 't-new', title: 'A fine title', channel: 'genel', replies: 0, votes: 0, locked: false }));
    expect(closed).toHaveBeenCalled();
  }, LOAD_TIMEOUT_MS);

  it('counts a rate limit down on the submit button and sends nothing meanwhile', async () => {
    const shell = createFakeShell();
    await openComposer(shell, false, { initialChannel: 'genel' });
    fill('A fine title', 'A body that is long enough.');
    shell.answer('site_topic_create', { kind: 'rateLimited', retryAfter: 2 }, true);
    act(() => submit().click());
    await flush();
    expect(submit().textContent).toBe('Try again in 2 s');
    expect(submit().disabled).toBe(true);
    expect(dialog().querySelector('.dc-note')?.textContent).toBe('You are posting faster than the community allows. Try again in 2 s.');
    await flush(1000);
    expect(submit().textContent).toBe('Try again in 1 s');
    await flush(1000);
    expect(submit().textContent).toBe('Post topic');
    expect(shell.calls.filter((call) => call.command === 'site_topic_create')).toHaveLength(1);
  }, LOAD_TIMEOUT_MS);
});
