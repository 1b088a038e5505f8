// @vitest-environment jsdom
// The community report dialog over a scripted command: each kind of target goes to its command
// with the trimmed note (or null) and answers its own thank-you text; a missing reason sends
// nothing; the gate stands for everything but a chat message from an unverified address; a
// failure keeps the dialog open with the report context's message; a new target empties it.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import type { SiteUser } from '../../../../src/ipc/types';
import { placeholderSlots, SlotsProvider } from '../../../../src/shell/frame/slot-contract';
import { deferred, type Deferred } from '../../support/deferred';
import { fakeModalDialogs } from '../../support/modal-dialog';
import { renderElement, type Rendered } from '../../support/render-element';
import { ada, storeFor } from './community-fixtures';

const shell = vi.hoisted(() => ({ invoke: vi.fn() }));

vi.mock('../../../../src/ipc/shell-adapter', async (original) => ({
  ...(await original<typeof import('../../../../src/ipc/shell-adapter')>()),
  isDesktop: true,
  invoke: (...args: unknown[]) => shell.invoke(...args),
}));

const { ReportDialog } = await import('../../../../src/screens/communities/report-dialog');
type Target = NonNullable<Parameters<typeof ReportDialog>[0]['target']>;

fakeModalDialogs();

let calls: { command: string; args: Record<string, unknown>; answer: Deferred<unknown> }[] = [];
let view: Rendered | null = null;
const onDone = vi.fn();
const onClose = vi.fn();

beforeEach(() => {
  calls = [];
  onDone.mockReset();
  onClose.mockReset();
  shell.invoke.mockReset();
  shell.invoke.mockImplementation((command: string, args: Record<string, unknown>) => {
    const answer = deferred<unknown>();
    calls.push({ command, args, answer });
    return answer.promise;
  });
});

afterEach(() => {
  view?.unmount();
  view = null;
  setLanguage('en');
});

const unverified: SiteUser = { ...ada, emailVerified: false };
const community: Target = { kind: 'topluluk', id: 'c-1', label: 'Ajanlar' };
const topic: Target = { kind: 'konu', id: 't-9', label: 'the topic “Kurulum”' };
const reply: Target = { kind: 'yorum', id: 'r-4', label: 'the reply' };
const message: Target = { kind: 'sohbet', id: 42, community: 'c-1', label: 'the message from Ada' };

const flush = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));
const doc = () => view?.container.ownerDocument as Document;
const dialogText = () => doc().querySelector('.cm-report')?.textContent ?? '';
const submit = () => act(() => (doc().querySelector('.cm-report-form') as HTMLFormElement).requestSubmit());
const sendButton = () => [...doc().querySelectorAll<HTMLButtonElement>('.cm-report button')].find((button) => button.textContent?.includes('Send report'));

function choose(reason: string) {
  act(() => doc().querySelector<HTMLInputElement>(`.cm-report input[value="${reason}"]`)?.click());
}

function writeNote(text: string) {
  const note = doc().querySelector('.cm-report textarea') as HTMLTextAreaElement;
  const setter = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value')?.set;
  act(() => {
    setter?.call(note, text);
    note.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

function element(target: Target | null, store: ReturnType<typeof storeFor>) {
  return (
    <SlotsProvider value={placeholderSlots}>
      <ReportDialog target={target} onClose={onClose} onDone={onDone} store={store} />
    </SlotsProvider>
  );
}

async function show(target: Target | null, user: SiteUser | null = ada) {
  const store = storeFor(user);
  await store.refresh();
  view = renderElement(element(target, store));
  await flush();
  return store;
}

describe('ReportDialog', () => {
  it.each([
    [community, 'site_community_report', { kind: 'topluluk', id: 'c-1', reason: 'spam', note: 'Only ads.' }, 'Thanks. Your report reached the ZUV team.'],
    [topic, 'site_community_report', { kind: 'konu', id: 't-9', reason: 'spam', note: 'Only ads.' }, 'Thanks. Your report reached the ZUV team.'],
    [reply, 'site_community_report', { kind: 'yorum', id: 'r-4', reason: 'spam', note: 'Only ads.' }, 'Thanks. Your report reached the ZUV team.'],
    [message, 'site_community_chat_report', { id: 'c-1', message: 42, reason: 'spam', note: 'Only ads.' }, 'Thanks. The community’s moderators will look at it.'],
  ])('reports a %o with its command and thanks for it', async (target, command, args, thanks) => {
    await show(target);
    expect(dialogText()).toContain(`What is wrong with ${target.label}? Reports are private; the author is not told who sent one.`);
    choose('spam');
    writeNote('  Only ads.  ');
    expect(dialogText()).toContain('9 / 500');
    await submit();
    expect(calls.map(({ command: sent, args: with_ }) => [sent, with_])).toEqual([[command, args]]);
    calls[0]?.answer.resolve(null);
    await flush();
    expect(onDone).toHaveBeenCalledWith(thanks);
    expect(onClose).toHaveBeenCalled();
  });

  it('sends an empty note as null', async () => {
    await show(message);
    choose('diger');
    writeNote('   ');
    await submit();
    expect(calls[0]?.args).toEqual({ id: 'c-1', message: 42, reason: 'diger', note: null });
  });

  it('sends nothing without a reason and marks the reasons until one is chosen', async () => {
    await show(community);
    await submit();
    expect(calls).toHaveLength(0);
    const reasons = doc().querySelector('.cm-report fieldset') as HTMLFieldSetElement;
    expect(reasons.getAttribute('aria-invalid')).toBe('true');
    expect(reasons.querySelector('[role="alert"]')?.textContent).toBe('Pick a reason.');
    choose('taciz');
    expect(reasons.getAttribute('aria-invalid')).toBeNull();
    expect(dialogText()).not.toContain('Pick a reason.');
  });

  it.each([
    ['an unverified address, a community', unverified, community, 'Verify your email to report.'],
    ['an unverified address, a topic', unverified, topic, 'Verify your email to report.'],
    ['no account, a chat message', null, message, 'Sign in to report.'],
    ['no account, a community', null, community, 'Sign in to report.'],
  ])('stands the gate before %s and sends nothing', async (_case, user, target, prompt) => {
    await show(target, user);
    expect(dialogText()).toContain(prompt);
    expect(sendButton()?.disabled).toBe(true);
    choose('spam');
    await submit();
    expect(calls).toHaveLength(0);
  });

  it('lets an unverified address report a chat message', async () => {
    await show(message, unverified);
    expect(dialogText()).not.toContain('Verify your email');
    expect(sendButton()?.disabled).toBe(false);
    choose('uygunsuz');
    await submit();
    expect(calls.map(({ command }) => command)).toEqual(['site_community_chat_report']);
  });

  it('stays open with the message of a failure and keeps what was chosen; one send at a time', async () => {
    await show(topic);
    choose('kimlik');
    writeNote('Not them.');
    await submit();
    await submit();
    expect(calls).toHaveLength(1);
    calls[0]?.answer.reject({ kind: 'validation', code: 'gecersiz' });
    await flush();
    expect(dialogText()).toContain('This could not be reported. You cannot report your own posts.');
    expect(onDone).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
    expect(doc().querySelector<HTMLInputElement>('.cm-report input[value="kimlik"]')?.checked).toBe(true);
    expect((doc().querySelector('.cm-report textarea') as HTMLTextAreaElement).value).toBe('Not them.');
  });

  it('empties the reason, the note and the error for a new target', async () => {
    const store = await show(topic);
    choose('spam');
    writeNote('Spam again.');
    await submit();
    calls[0]?.answer.reject({ kind: 'server', status: 500 });
    await flush();
    expect(doc().querySelector('.cm-report-form [role="alert"]')).not.toBeNull();
    view?.rerender(element(community, store));
    await flush();
    expect(dialogText()).toContain('What is wrong with Ajanlar?');
    expect(doc().querySelector<HTMLInputElement>('.cm-report input:checked')).toBeNull();
    expect((doc().querySelector('.cm-report textarea') as HTMLTextAreaElement).value).toBe('');
    expect(doc().querySelector('.cm-report-form [role="alert"]')).toBeNull();
  });

  it('drops the answer of a report whose target was replaced', async () => {
    const store = await show(topic);
    choose('spam');
    await submit();
    view?.rerender(element(community, store));
    calls[0]?.answer.resolve(null);
    await flush();
    expect(onDone).not.toHaveBeenCalled();
  });

  it('words the reasons, the question and the count in Turkish', async () => {
    setLanguage('tr');
    await show({ kind: 'konu', id: 't-9', label: '“Kurulum” konusu' });
    expect(dialogText()).toContain('“Kurulum” konusu ile ilgili sorun ne? Şikâyetler gizlidir; yazana kimin gönderdiği söylenmez.');
    expect(dialogText()).toContain('Başkası gibi davranıyor');
    expect(dialogText()).toContain('0 / 500');
  });

  it('is closed without a target', async () => {
    await show(null);
    expect(doc().querySelector('.cm-report')?.hasAttribute('open') ?? false).toBe(false);
  });
});
