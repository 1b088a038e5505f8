// @vitest-environment jsdom
// The new-conversation view: the person read by the draft's key, the three lead texts, the
// closed person, the link rule for people who are not connected, the write gate, and the first
// message sent by the profile's id with its failure texts.
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Profile } from '../../../../../src/ipc/people-types';
import { SiteFailure } from '../../../../../src/ipc/site-call';
import { NewConversation, type FirstMessageSend, type ProfileFetch } from '../../../../../src/screens/people/messages/new-conversation';
import { renderElement, type Rendered } from '../../../support/render-element';
import { typeText } from './text-box';

let view: Rendered | null = null;
afterEach(() => {
  view?.unmount();
  view = null;
});

function profile(over: Partial<Profile> = {}): Profile {
  return {
    id: 'u-ann-7', name: 'Ann', handle: 'ann', since: null, motto: '', bio: '', links: [], agents: [], avatar: null, cover: null,
    mate: null, chosenMate: false, open: true, publisher: false, verified: true, staff: false, me: false, feats: [], products: [],
    repos: [], picks: [], activity: null, communities: [], connections: 0, rel: { state: 'none', mine: null },
    can: { connect: true, message: true }, ...over,
  };
}

const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

interface Setup {
  fetch?: ProfileFetch;
  send?: FirstMessageSend;
  mayWrite?: () => Promise<boolean>;
  name?: string;
}

async function render({ fetch = () => Promise.resolve(profile()), send = () => Promise.resolve({ conversation: 31 }), mayWrite = () => Promise.resolve(true), name = '' }: Setup = {}) {
  const onStarted = vi.fn();
  const fetchSpy = vi.fn(fetch);
  const sendSpy = vi.fn(send);
  view = renderElement(<NewConversation user="Ann" name={name} onBack={() => undefined} onStarted={onStarted} fetch={fetchSpy} send={sendSpy} mayWrite={mayWrite} />);
  const box = view.container.querySelector('textarea');
  if (!box) throw new Error('no text box');
  return { box, onStarted, fetch: fetchSpy, send: sendSpy };
}

async function sendText(box: HTMLTextAreaElement, text: string) {
  typeText(box, text);
  act(() => {
    box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
  });
  await settle();
}

const text = () => view?.container.textContent ?? '';
const alertText = () => view?.container.querySelector('[role="alert"]')?.textContent ?? '';

describe('NewConversation', () => {
  it('shows the draft person and the requests text while the profile loads, with the composer disabled', async () => {
    const { box, fetch } = await render({ fetch: () => new Promise(() => undefined), name: 'Ann from the list' });
    expect(fetch).toHaveBeenCalledWith('Ann');
    expect(text()).toContain('Ann from the list');
    expect(text()).toContain('your first message goes to their requests');
    expect(box.disabled).toBe(true);
  });

  it.each<[string, Partial<Profile>, string, boolean]>([
    ['a connected person', { rel: { state: 'on', mine: null } }, 'Say hello. Messages are private between the two of you.', false],
    ['a person not connected', { rel: { state: 'out', mine: null } }, 'You are not connected, so your first message goes to their requests.', false],
    ['a person without a relation', { rel: null, can: null }, 'You are not connected, so your first message goes to their requests.', false],
    ['a person who takes no messages', { can: { connect: true, message: false } }, 'Ann is not taking messages right now.', true],
    ['a nameless person who takes no messages', { name: '', can: { connect: true, message: false } }, 'This person is not taking messages right now.', true],
  ])('leads %s', async (_case, over, lead, disabled) => {
    const { box } = await render({ fetch: () => Promise.resolve(profile(over)) });
    await settle();
    expect(text()).toContain(lead);
    expect(box.disabled).toBe(disabled);
  });

  it('shows a closed person without a composer', async () => {
    view = renderElement(
      <NewConversation user="gone" name="" onBack={() => undefined} onStarted={() => undefined} fetch={() => Promise.reject(new SiteFailure({ kind: 'notFound', code: 'yok' }))} />,
    );
    await settle();
    expect(text()).toContain('This person is not available');
    expect(text()).toContain('The profile is closed, or you cannot see each other.');
    expect(view.container.querySelector('textarea')).toBeNull();
  });

  it('shows another profile failure in the alert line', async () => {
    await render({ fetch: () => Promise.reject(new SiteFailure({ kind: 'offline' })) });
    await settle();
    expect(alertText()).toBe('No connection to zuvskills.example. Check your network.');
  });

  it.each<[string, Partial<Profile>, string, boolean]>([
    ['a link to someone not connected', {}, 'see www.example', false],
    ['an ending in capitals to someone not connected', {}, 'go to word.DEV now', false],
    ['a version number to someone not connected', {}, 'try version 1.2', true],
    ['a link to a connection', { rel: { state: 'on', mine: null } }, 'see example.com', true],
  ])('sends or refuses %s', async (_case, over, message, sent) => {
    const { box, send, onStarted } = await render({ fetch: () => Promise.resolve(profile(over)) });
    await settle();
    await sendText(box, message);
    if (sent) {
      expect(send).toHaveBeenCalledWith('u-ann-7', message);
      expect(onStarted).toHaveBeenCalledWith(31);
    } else {
      expect(send).not.toHaveBeenCalled();
      expect(alertText()).toBe('A first message to someone you are not connected with cannot contain links.');
      expect(box.value).toBe(message);
    }
  });

  it('sends nothing when the write gate does not pass', async () => {
    const { box, send } = await render({ mayWrite: () => Promise.resolve(false) });
    await settle();
    await sendText(box, 'hello');
    expect(send).not.toHaveBeenCalled();
  });

  it('shows the messages error text of a failed send and puts the text back', async () => {
    const { box, onStarted } = await render({ send: () => Promise.reject(new SiteFailure({ kind: 'forbidden', code: 'yeni-hesap' })) });
    await settle();
    await sendText(box, 'hello');
    expect(alertText()).toBe('Your account is very new. Try again a little later.');
    expect(box.value).toBe('hello');
    expect(onStarted).not.toHaveBeenCalled();
  });
});
