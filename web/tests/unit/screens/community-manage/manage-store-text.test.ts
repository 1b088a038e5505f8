// The management page store with a fake clock, and the failure text by kind, code and context.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import type { ManagePage } from '../../../../src/ipc/manage-types';
import type { SiteErrorRecord } from '../../../../src/ipc/site-errors';
import { isNotAvailable, manageErrorText, type ManageErrorContext } from '../../../../src/screens/community-manage/manage-error-text';
import { createManagePageStore } from '../../../../src/screens/community-manage/page-store';

afterEach(() => setLanguage('en'));

describe('the management page store', () => {
  const page: ManagePage = { transfer: null };
  const setup = () => {
    let clock = 0;
    const fetchPage = vi.fn<(id: string) => Promise<ManagePage>>(() => Promise.resolve(page));
    const store = createManagePageStore(fetchPage, () => clock);
    const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
    return { store, fetchPage, settle, advance: (ms: number) => (clock += ms) };
  };

  it('uses memory within 30 s, loads again after, and a forced load always runs', async () => {
    const { store, fetchPage, settle, advance } = setup();
    store.load('c1');
    await settle();
    expect(store.entry('c1')).toMatchObject({ data: page, loading: false, error: null });
    advance(29_999);
    store.load('c1');
    expect(fetchPage).toHaveBeenCalledTimes(1);
    store.load('c1', true);
    expect(fetchPage).toHaveBeenCalledTimes(2);
    await settle();
    advance(30_000);
    store.load('c1');
    expect(fetchPage).toHaveBeenCalledTimes(3);
  });

  it('starts no second load while one runs, even forced, and keeps ids apart', () => {
    const { store, fetchPage } = setup();
    store.load('c1');
    store.load('c1', true);
    store.load('c2');
    expect(fetchPage.mock.calls.map(([id]) => id)).toEqual(['c1', 'c2']);
    expect(store.entry('c1').loading).toBe(true);
  });

  it('keeps the old data beside a failure and notifies every change', async () => {
    const { store, fetchPage, settle } = setup();
    const seen = vi.fn();
    store.subscribe(seen);
    store.load('c1');
    await settle();
    fetchPage.mockImplementationOnce(() => Promise.reject({ kind: 'offline' }));
    store.load('c1', true);
    expect(store.entry('c1')).toMatchObject({ data: page, loading: true, error: null });
    await settle();
    expect(store.entry('c1')).toMatchObject({ data: page, loading: false, error: { kind: 'offline' } });
    expect(seen).toHaveBeenCalledTimes(4);
  });
});

describe('the management failure text', () => {
  const error = (kind: SiteErrorRecord['kind'], code?: string, extra: Partial<SiteErrorRecord> = {}): SiteErrorRecord => ({ kind, ...(code ? { code } : {}), ...extra });

  it.each<[SiteErrorRecord, ManageErrorContext, string]>([
    [error('forbidden', 'yetki'), 'media', 'Only the owner and moderators with the pictures permission can change pictures.'],
    [error('forbidden', 'yetki'), 'delete', 'Only the owner can delete this community, and not while the ZUV team is reviewing it.'],
    [error('forbidden', 'yetki'), 'perms', 'You are not allowed to do this here any more. Reload the community to see your current permissions.'],
    [error('forbidden', 'kapali'), 'chat', 'This community is read-only for now.'],
    [error('forbidden', 'kapali'), 'invite', 'This person does not accept community invitations.'],
    [error('forbidden', 'yeni-hesap'), 'transfer', 'The new owner’s account must be at least 7 days old and verified.'],
    [error('forbidden', 'yeni-hesap'), 'invite', 'Your account is less than two days old, so you can only invite people you are connected with.'],
    [error('forbidden', 'cok-topluluk'), 'accept-transfer', 'You already own 10 communities, the most one account can have.'],
    [error('forbidden', 'cok-topluluk'), 'transfer', 'This moderator cannot own more communities.'],
    [error('conflict', 'yonetici-siniri'), 'role', 'A community can have at most 10 moderators. Remove one to make room.'],
    [error('conflict', 'devir-var'), 'transfer', 'An ownership offer is already open. Withdraw it first.'],
    [error('conflict', 'devir'), 'accept-transfer', 'The offer is no longer valid: it expired or was withdrawn.'],
    [error('conflict', 'durum'), 'invite', 'This person is banned. Lift the ban before inviting them.'],
    [error('conflict', 'sahip'), 'members', 'The owner cannot leave. Hand the community to a moderator first.'],
    [error('notFound'), 'invite', 'No one with this username was found.'],
    [error('notFound'), 'role', 'No member with this username was found. Only members can become moderators.'],
    [error('notFound'), 'transfer', 'Ownership cannot go to this moderator right now.'],
    [error('notFound'), 'members', 'This person is no longer on this list. Reload the list.'],
    [error('notFound'), 'perms', 'This person is no longer on this list. Reload the list.'],
    [error('notFound'), 'topic', 'This topic is no longer there.'],
    [error('notFound'), 'chat', 'This message is gone already, or it belongs to a moderator only the owner can remove.'],
    [error('notFound', 'yok'), 'edit', 'This community is no longer there.'],
    [error('validation', 'gorsel'), 'media', 'This file is not a picture. Choose WebP, JPEG or PNG.'],
    [error('validation', 'icerik'), 'edit', 'Some of this text breaks the community rules. Change it and try again.'],
    [error('validation', 'gecersiz'), 'invite', 'Enter a username like @ada.'],
    [error('validation', 'gecersiz'), 'role', 'Enter a username like @ada.'],
    [error('validation', 'gecersiz'), 'edit', 'A field is missing or not valid.'],
    [error('tooLarge'), 'media', 'The picture is too large even after shrinking. Try a smaller one.'],
    [error('rateLimited', undefined, { retryAfter: 30 }), 'media', 'You reached today’s upload limit. Try again tomorrow.'],
    [error('rateLimited', undefined, { retryAfter: 30 }), 'perms', 'Too many changes for now. Try again in 1 min.'],
    [error('rateLimited', undefined, { retryAfter: 61 }), 'perms', 'Too many changes for now. Try again in 2 min.'],
    [error('rateLimited'), 'invite', 'Too many changes for now. Try again in 1 min.'],
    [error('emailUnverified'), 'invite', 'Verify your email first.'],
    [error('unauthenticated'), 'transfer', 'Sign in to continue.'],
  ])('%j in %s', (failure, context, text) => {
    expect(manageErrorText(failure, context)).toBe(text);
  });

  it.each<ManageErrorContext>(['insights', 'log', 'lists'])('a missing view in %s names the site', (context) => {
    expect(manageErrorText(error('notFound'), context)).toMatch(/^This is not available to you, or not on .+ yet\.$/);
  });

  it('falls back to the shared text for codes and kinds it does not name', async () => {
    const { siteErrorText, siteCodeText } = await import('../../../../src/ipc/site-errors');
    for (const failure of [error('forbidden', 'baska'), error('conflict', 'baska'), error('validation', 'baska'), error('desktopOnly'), error('offline')]) {
      expect(manageErrorText(failure, 'members')).toBe(siteErrorText(failure));
    }
    expect(manageErrorText(error('forbidden', 'origin'), 'edit')).toBe(siteCodeText('origin'));
    expect(manageErrorText(error('validation', 'ayrilmis'), 'edit')).toBe(siteCodeText('ayrilmis'));
  });

  it('speaks Turkish with the language', () => {
    setLanguage('tr');
    expect(manageErrorText(error('conflict', 'yonetici-siniri'), 'role')).toBe('En çok 10 moderatör olabilir. Birini çıkarınca yer açılır.');
    expect(manageErrorText(error('rateLimited', undefined, { retryAfter: 61 }), 'perms')).toBe('Şimdilik çok fazla değişiklik. 2 dk sonra yeniden dene.');
  });

  it.each<[SiteErrorRecord, boolean]>([
    [error('desktopOnly'), true],
    [error('notFound', 'yok'), true],
    [error('notFound'), false],
    [error('forbidden', 'yok'), false],
  ])('%j is "not available": %s', (failure, expected) => {
    expect(isNotAvailable(failure)).toBe(expected);
  });
});
