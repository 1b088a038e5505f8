// @vitest-environment jsdom
// The create dialog over a scripted command: the address follows the name until edited, local
// errors show after the first try and stop the call, a taken address stands under its field,
// the gate blocks a signed-out user, and success answers the hub and empties the form.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SiteUser } from '../../../../src/ipc/types';
import { ada, storeFor } from './community-fixtures';
import { SITE_HOST } from '../../../../src/config/build-settings';
import { placeholderSlots, SlotsProvider } from '../../../../src/shell/frame/slot-contract';
import { deferred, type Deferred } from '../../support/deferred';
import { fakeModalDialogs } from '../../support/modal-dialog';
import { renderElement, type Rendered } from '../../support/render-element';

const shell = vi.hoisted(() => ({ invoke: vi.fn() }));

vi.mock('../../../../src/ipc/shell-adapter', async (original) => ({
  ...(await original<typeof import('../../../../src/ipc/shell-adapter')>()),
  isDesktop: true,
  invoke: (...args: unknown[]) => shell.invoke(...args),
}));

const { CommunityCreateDialog } = await import('../../../../src/screens/communities/create-dialog');

fakeModalDialogs();

let calls: { args: Record<string, unknown>; answer: Deferred<unknown> }[] = [];
let view: Rendered | null = null;
const onCreated = vi.fn();
const onClose = vi.fn();

beforeEach(() => {
  calls = [];
  onCreated.mockReset();
  onClose.mockReset();
  shell.invoke.mockReset();
  shell.invoke.mockImplementation((_command: string, args: Record<string, unknown>) => {
    const answer = deferred<unknown>();
    calls.push({ args, answer });
    return answer.promise;
  });
});

afterEach(() => {
  view?.unmount();
  view = null;
});

const flush = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));
const inputs = () => [...(view?.container.ownerDocument.querySelectorAll('.cm-create input:not([type="radio"])') ?? [])] as HTMLInputElement[];
/** The text of the form's n-th field: its label, control, help and error. */
const fieldText = (index: number) => view?.container.ownerDocument.querySelector('.cm-create-form')?.children[index]?.textContent ?? '';
const submit = () => act(() => (view?.container.ownerDocument.querySelector('.cm-create-form') as HTMLFormElement).requestSubmit());

function type(input: HTMLInputElement, text: string) {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set;
  act(() => {
    setter?.call(input, text);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

async function show(user: SiteUser | null = ada) {
  const store = storeFor(user);
  await store.refresh();
  view = renderElement(
    <SlotsProvider value={placeholderSlots}>
      <CommunityCreateDialog open onClose={onClose} onCreated={onCreated} onSignIn={() => undefined} store={store} />
    </SlotsProvider>,
  );
  await flush();
}

describe('CommunityCreateDialog', () => {
  it('proposes the address from the name until it is edited by hand', async () => {
    await show();
    const [name, address] = inputs();
    type(name as HTMLInputElement, 'Çok Güzel Ajanlar');
    expect(address?.value).toBe('cok-guzel-ajanlar');
    expect(fieldText(1)).toContain(`${SITE_HOST}/c/cok-guzel-ajanlar`);
    type(address as HTMLInputElement, 'Benim-Adres');
    expect(address?.value).toBe('benim-adres');
    type(name as HTMLInputElement, 'Başka Ad');
    expect(address?.value).toBe('benim-adres');
  });

  it('shows the local errors only after a try and sends nothing', async () => {
    await show();
    expect(fieldText(0)).not.toContain('This field is required.');
    expect(fieldText(1)).toContain(`${SITE_HOST}/c/…`);
    await submit();
    expect(fieldText(0)).toContain('This field is required.');
    expect(fieldText(1)).toContain('This field is required.');
    expect(calls).toHaveLength(0);
  });

  it('puts a taken address under its field and keeps what was typed', async () => {
    await show();
    type(inputs()[0] as HTMLInputElement, 'Ajanlar');
    await submit();
    expect(calls[0]?.args).toEqual({ community: { name: 'Ajanlar', slug: 'ajanlar', about: '', category: null, visibility: 'acik' } });
    calls[0]?.answer.reject({ kind: 'conflict', code: 'alinmis', field: 'slug' });
    await flush();
    expect(fieldText(1)).toContain('This address is taken. Try another one.');
    expect(inputs()[0]?.value).toBe('Ajanlar');
    expect(onCreated).not.toHaveBeenCalled();
    type(inputs()[1] as HTMLInputElement, 'ajanlar-2');
    expect(fieldText(1)).not.toContain('This address is taken.');
  });

  it('shows a failure without a field in the alert line, and "icerik" under the name', async () => {
    await show();
    type(inputs()[0] as HTMLInputElement, 'Ajanlar');
    await submit();
    calls[0]?.answer.reject({ kind: 'forbidden', code: 'cok-topluluk' });
    await flush();
    expect(view?.container.ownerDocument.querySelector('.cm-create .cm-alert')?.textContent).toBe('You already run 10 communities, the most one account can have.');
    await submit();
    calls[1]?.answer.reject({ kind: 'validation', code: 'icerik' });
    await flush();
    expect(fieldText(0)).toContain(' contains words that are not allowed');
  });

  it('answers the created community with the cleaned name and empties the form', async () => {
    await show();
    type(inputs()[0] as HTMLInputElement, '  Yeni   Grup ');
    await submit();
    await submit();
    expect(calls).toHaveLength(1);
    calls[0]?.answer.resolve({ id: 'c9', slug: 'yeni-grup' });
    await flush();
    expect(onCreated).toHaveBeenCalledWith({ id: 'c9', slug: 'yeni-grup', name: 'Yeni Grup' });
    expect(onClose).toHaveBeenCalled();
    expect(inputs()[0]?.value).toBe('');
  });

  it('shows the gate and sends nothing for a signed-out user', async () => {
    await show(null);
    expect(view?.container.ownerDocument.querySelector('.cm-create')?.textContent).toContain('Sign in to create a community.');
    type(inputs()[0] as HTMLInputElement, 'Ajanlar');
    await submit();
    expect(calls).toHaveLength(0);
  });
});
