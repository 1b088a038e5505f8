// The navigation bus: requests before the frame subscribes wait (the newest only), and the
// open helpers send only well-formed requests.
import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  openConversation,
  openMessages,
  openOwnProfile,
  openPeople,
  openProfile,
  requestNavigation,
  resetNavigationForTests,
  subscribeNavigation,
  type NavigationRequest,
} from '../../../src/shell/navigation';

afterEach(resetNavigationForTests);

describe('navigation bus', () => {
  it('delivers the last request sent before the subscriber, once', () => {
    requestNavigation({ kind: 'people' });
    requestNavigation({ kind: 'messages', box: 'sent' });
    const handler = vi.fn();
    subscribeNavigation(handler);
    expect(handler.mock.calls).toEqual([[{ kind: 'messages', box: 'sent' }]]);
    const second = vi.fn();
    subscribeNavigation(second);
    expect(second).not.toHaveBeenCalled();
  });

  it('calls the subscriber at once and ignores a stale unsubscribe', () => {
    const first = vi.fn();
    const stopFirst = subscribeNavigation(first);
    const second = vi.fn();
    subscribeNavigation(second);
    stopFirst();
    requestNavigation({ kind: 'people', tab: 'following' });
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledWith({ kind: 'people', tab: 'following' });
  });

  it('keeps requests pending again after the subscriber leaves', () => {
    const stop = subscribeNavigation(vi.fn());
    stop();
    requestNavigation({ kind: 'people' });
    const later = vi.fn();
    subscribeNavigation(later);
    expect(later).toHaveBeenCalledWith({ kind: 'people' });
  });
});

describe('open helpers', () => {
  const cases: Array<[string, () => void, NavigationRequest | null]> = [
    ['profile key trimmed, one "@" removed', () => openProfile('  @@ada ', { name: 'Ada' }), { kind: 'profile', key: '@ada', name: 'Ada' }],
    ['profile "@" alone', () => openProfile('@'), null],
    ['profile blank', () => openProfile('   '), null],
    ['own profile', () => openOwnProfile(), { kind: 'profile', key: '' }],
    ['conversation 5 with a user', () => openConversation({ conversation: 5, user: 'ada' } as never), { kind: 'conversation', conversation: 5 }],
    ['conversation 0', () => openConversation({ conversation: 0 }), null],
    ['conversation 1.5', () => openConversation({ conversation: 1.5 }), null],
    ['conversation as text', () => openConversation({ conversation: '5' }), null],
    ['compose, user trimmed', () => openConversation({ user: ' ada ', name: 'Ada L.' }), { kind: 'compose', user: 'ada', name: 'Ada L.' }],
    ['compose without a name', () => openConversation({ user: 'ada', name: '' }), { kind: 'compose', user: 'ada' }],
    ['compose with a blank user', () => openConversation({ user: '  ' }), null],
    ['messages without a box', () => openMessages(), { kind: 'messages' }],
    ['people with a tab', () => openPeople('followers'), { kind: 'people', tab: 'followers' }],
  ];
  it.each(cases)('%s', (_name, send, expected) => {
    const handler = vi.fn();
    subscribeNavigation(handler);
    send();
    expect(handler.mock.calls).toEqual(expected ? [[expected]] : []);
  });
});
