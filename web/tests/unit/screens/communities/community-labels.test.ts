// The community words' labels and the official community's source.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import type { OfficialCommunity } from '../../../../src/ipc/community-types';
import type { SessionSnapshot, SessionStore } from '../../../../src/ipc/session-store';
import type { Me } from '../../../../src/ipc/types';
import {
  COMMUNITY_FIELDS,
  fieldLabel,
  fieldsByLabel,
  isCommunityUnavailable,
  memberCountText,
  membershipTag,
  roleLabel,
} from '../../../../src/screens/communities/community-labels';
import { officialCommunity } from '../../../../src/screens/communities/official-community';

afterEach(() => setLanguage('en'));

describe('community labels', () => {
  it.each([
    ['sahip', 'Founder', 'Kurucu'],
    ['yonetici', 'Moderator', 'Yönetici'],
    ['uye', null, null],
    [null, null, null],
  ])('role %s', (role, english, turkish) => {
    expect(roleLabel(role)).toBe(english);
    setLanguage('tr');
    expect(roleLabel(role)).toBe(turkish);
  });

  it.each([
    [{ state: 'uye', role: 'sahip', muted: false }, 'Founder', 'Kurucu'],
    [{ state: 'uye', role: 'x', muted: false }, 'Member', 'Üye'],
    [{ state: 'uye', role: null, muted: true }, 'Member', 'Üye'],
    [{ state: 'davet', role: 'sahip', muted: false }, 'Invited', 'Davetli'],
    [{ state: 'istek', role: null, muted: false }, 'Requested', 'İstek gönderildi'],
    [{ state: 'eski', role: null, muted: false }, null, null],
    [{ state: null, role: 'sahip', muted: false }, null, null],
    [null, null, null],
  ])('membership tag of %j', (me, english, turkish) => {
    expect(membershipTag(me)).toBe(english);
    setLanguage('tr');
    expect(membershipTag(me)).toBe(turkish);
  });

  it('orders the twenty fields by their labels in the current language', () => {
    for (const language of ['en', 'tr'] as const) {
      setLanguage(language);
      const listed = fieldsByLabel();
      expect(listed.map((entry) => entry.field).sort()).toEqual([...COMMUNITY_FIELDS].sort());
      const labels = listed.map((entry) => entry.label);
      expect(labels).toEqual([...labels].sort((a, b) => a.localeCompare(b, language)));
      expect(listed.every((entry) => entry.label === fieldLabel(entry.field))).toBe(true);
    }
    expect(fieldLabel('bilinmeyen')).toBe('bilinmeyen');
  });

  it.each([
    [1, 'en', '1 member'],
    [2, 'en', '2 members'],
    [1234, 'en', '1,234 members'],
    [1, 'tr', '1 üye'],
  ] as const)('%d members in %s', (count, language, text) => {
    setLanguage(language);
    expect(memberCountText(count)).toBe(text);
  });

  it.each([
    ['notFound', true],
    ['desktopOnly', true],
    ['offline', false],
    ['forbidden', false],
  ] as const)('%s is unavailable: %s', (kind, unavailable) => {
    expect(isCommunityUnavailable({ kind })).toBe(unavailable);
  });
});

describe('officialCommunity', () => {
  const official: OfficialCommunity = { id: 'c0', slug: 'zuv', name: 'ZUV', about: null, avatar: '/m/z.png', cover: null, members: 12 };
  const storeWith = (me: Me | null) => ({ snapshot: () => ({ me }) as SessionSnapshot }) as SessionStore;
  const user = { id: 'u1', name: 'Ada', email: 'a@example.test', joined: null, emailVerified: true, locale: 'en' };

  it.each<[string, Me, OfficialCommunity | null]>([
    ['the held record', { user, official }, official],
    ['none in the held record', { user }, null],
    ['a held value that is no community', { user, official: 'zuv' }, null],
  ])('answers %s without asking', async (_label, me, answer) => {
    const ask = vi.fn(() => Promise.resolve(official));
    await expect(officialCommunity(storeWith(me), ask)).resolves.toEqual(answer);
    expect(ask).not.toHaveBeenCalled();
  });

  it('asks the site without a held record', async () => {
    const ask = vi.fn(() => Promise.resolve(official));
    await expect(officialCommunity(storeWith(null), ask)).resolves.toEqual(official);
    expect(ask).toHaveBeenCalledTimes(1);
  });
});
