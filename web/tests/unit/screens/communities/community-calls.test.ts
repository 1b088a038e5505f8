// The community commands as sent through the command-call layer: every key of the command,
// an absent optional value as null.
import { beforeEach, describe, expect, it, vi } from 'vitest';

const shell = vi.hoisted(() => ({ invoke: vi.fn() }));

vi.mock('../../../../src/ipc/shell-adapter', async (original) => ({
  ...(await original<typeof import('../../../../src/ipc/shell-adapter')>()),
  isDesktop: true,
  invoke: (...args: unknown[]) => shell.invoke(...args),
}));

const calls = await import('../../../../src/screens/communities/community-calls');

beforeEach(() => {
  shell.invoke.mockReset();
  shell.invoke.mockResolvedValue(null);
});

describe('community calls', () => {
  it.each<[string, () => Promise<unknown>, string, Record<string, unknown>]>([
    ['an empty directory query', () => calls.loadDirectory({ q: '', category: '', newest: false }, null), 'site_communities', { q: null, category: null, newest: false, before: null }],
    [
      'a searched directory page',
      () => calls.loadDirectory({ q: 'ajan', category: 'kod', newest: true }, '42'),
      'site_communities',
      { q: 'ajan', category: 'kod', newest: true, before: '42' },
    ],
    ['my invitations', () => calls.loadMyCommunities('davet', null), 'site_communities_mine', { list: 'davet', before: null }],
    [
      'a community with an empty description and no field',
      () => calls.createCommunity({ name: 'Ajanlar', slug: 'ajanlar', about: '', category: '', visibility: 'acik' }),
      'site_community_create',
      { community: { name: 'Ajanlar', slug: 'ajanlar', about: '', category: null, visibility: 'acik' } },
    ],
    [
      'a community without description',
      () => calls.createCommunity({ name: 'Ajanlar', slug: 'ajanlar', about: null, category: 'kod', visibility: 'gizli' }),
      'site_community_create',
      { community: { name: 'Ajanlar', slug: 'ajanlar', about: null, category: 'kod', visibility: 'gizli' } },
    ],
    ['an accepted invitation', () => calls.changeMembership('c1', { action: 'join' }), 'site_community_membership', { id: 'c1', action: { action: 'join' } }],
    ['the members', () => calls.loadMembers('c1', null), 'site_community_members', { id: 'c1', before: null }],
    ['the chat', () => calls.loadChat('c1', null, 9), 'site_community_chat', { id: 'c1', after: null, before: 9 }],
    ['a chat report without note', () => calls.reportChatMessage('c1', 5, 'spam', ''), 'site_community_chat_report', { id: 'c1', message: 5, reason: 'spam', note: null }],
    ['a topic report', () => calls.reportCommunityTarget('konu', 't1', 'spam', 'why'), 'site_community_report', { kind: 'konu', id: 't1', reason: 'spam', note: 'why' }],
    ['my own badges', () => calls.loadPersonBadges(null), 'site_badges', { user: null }],
  ])('%s', async (_label, call, command, args) => {
    await call();
    expect(shell.invoke).toHaveBeenCalledWith(command, args);
  });

});
