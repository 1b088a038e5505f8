// The community screens' failure messages: a code's own sentence, by context where it has one,
// before the kind's sentence, and the shell's general text for everything else.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import { siteCodeText, siteErrorText, type SiteErrorRecord } from '../../../../src/ipc/site-errors';
import { communityErrorText, type CommunityErrorContext } from '../../../../src/shell/site-kit/community-error-text';

afterEach(() => setLanguage('en'));

const FOUNDER = 'Founders cannot leave their community. Hand it to a moderator first in Manage → Members.';
const NOT_AVAILABLE = 'This community is not available. The address may be wrong, it may have closed, or it is open to members only.';

type Row = [label: string, error: SiteErrorRecord, context: CommunityErrorContext | undefined, english: string];

const ROWS: Row[] = [
  ['uye anywhere', { kind: 'forbidden', code: 'uye' }, 'members', 'Join this community to do this.'],
  ['uye-degil', { kind: 'forbidden', code: 'uye-degil' }, 'chat', 'The chat is open to members only.'],
  ['kapali in the chat', { kind: 'forbidden', code: 'kapali' }, 'chat', 'This community is read-only for now.'],
  ['kapali elsewhere', { kind: 'forbidden', code: 'kapali' }, 'members', 'This person does not accept invitations.'],
  ['sahip when leaving', { kind: 'forbidden', code: 'sahip' }, 'join', FOUNDER],
  ['sahip on the page', { kind: 'conflict', code: 'sahip' }, 'page', siteCodeText('sahip')],
  ['alinmis', { kind: 'conflict', code: 'alinmis' }, 'create', 'This address is taken. Try another one.'],
  ['ayrilmis', { kind: 'validation', code: 'ayrilmis' }, 'create', 'This name is reserved for the ZUV team. Pick another one.'],
  ['cok-topluluk', { kind: 'forbidden', code: 'cok-topluluk' }, 'create', 'You already run 10 communities, the most one account can have.'],
  [
    'icerik in the chat',
    { kind: 'validation', code: 'icerik' },
    'chat',
    'The message was not sent: it is empty, too long, has more than three links or words that are not allowed.',
  ],
  ['icerik elsewhere', { kind: 'validation', code: 'icerik' }, 'create', siteCodeText('icerik')],
  ['yetki when joining', { kind: 'forbidden', code: 'yetki' }, 'join', 'You cannot join this community right now.'],
  ['yetki elsewhere', { kind: 'forbidden', code: 'yetki' }, 'members', siteCodeText('yetki')],
  ['yeni-hesap', { kind: 'forbidden', code: 'yeni-hesap' }, 'chat', 'Your account is very new. Try again a little later.'],
  ['a code before the kind', { kind: 'rateLimited', code: 'uye', retryAfter: 30 }, 'page', 'Join this community to do this.'],
  ['notFound in the chat', { kind: 'notFound' }, 'chat', 'This message is no longer there.'],
  ['notFound on the page', { kind: 'notFound' }, 'page', NOT_AVAILABLE],
  ['notFound on the topics', { kind: 'notFound' }, 'topics', NOT_AVAILABLE],
  ['page is the default', { kind: 'notFound' }, undefined, NOT_AVAILABLE],
  ['an unknown code falls to the kind', { kind: 'notFound', code: 'yok' }, 'members', NOT_AVAILABLE],
  ['own post reported', { kind: 'validation', code: 'gecersiz' }, 'report', 'This could not be reported. You cannot report your own posts.'],
  ['gecersiz in the chat', { kind: 'validation', code: 'gecersiz' }, 'chat', 'The message was not sent: it is empty or too long.'],
  ['validation on the page', { kind: 'validation', code: 'gecersiz' }, 'page', siteErrorText({ kind: 'validation', code: 'gecersiz' })],
  ['rateLimited in the chat', { kind: 'rateLimited', retryAfter: 600 }, 'chat', 'You are writing very fast. Wait a moment and try again.'],
  ['rateLimited 30 s', { kind: 'rateLimited', retryAfter: 30 }, 'join', 'Too many tries for now. Try again in 1 min.'],
  ['rateLimited 60 s', { kind: 'rateLimited', retryAfter: 60 }, 'report', 'Too many tries for now. Try again in 1 min.'],
  ['rateLimited 61 s', { kind: 'rateLimited', retryAfter: 61 }, 'topics', 'Too many tries for now. Try again in 2 min.'],
  ['rateLimited without a wait', { kind: 'rateLimited' }, 'create', 'Too many tries for now. Try again in 1 min.'],
  ['emailUnverified', { kind: 'emailUnverified' }, 'join', 'Verify your email first.'],
  ['unauthenticated', { kind: 'unauthenticated' }, 'chat', 'Sign in to continue.'],
  ['offline is the shell text', { kind: 'offline' }, 'page', siteErrorText({ kind: 'offline' })],
  ['desktopOnly is the shell text', { kind: 'desktopOnly' }, 'members', siteErrorText({ kind: 'desktopOnly' })],
  ['an unknown kind is internal', { kind: 'strange' as never }, 'page', siteErrorText({ kind: 'internal' })],
];

describe('communityErrorText', () => {
  it.each(ROWS)('%s', (_label, error, context, english) => {
    expect(communityErrorText(error, context)).toBe(english);
  });

  it.each<[SiteErrorRecord, CommunityErrorContext, string]>([
    [{ kind: 'forbidden', code: 'sahip' }, 'join', 'Kurucu topluluğundan ayrılamaz. Önce Yönet → Üyeler bölümünden bir moderatöre devret.'],
    [{ kind: 'forbidden', code: 'kapali' }, 'chat', 'Bu topluluk şu an yalnız okunuyor.'],
    [{ kind: 'rateLimited', retryAfter: 61 }, 'page', 'Şimdilik çok fazla deneme. 2 dk sonra yeniden dene.'],
    [{ kind: 'notFound' }, 'chat', 'Bu mesaj artık yok.'],
  ])('speaks Turkish when asked: %j in %s', (error, context, turkish) => {
    setLanguage('tr');
    expect(communityErrorText(error, context)).toBe(turkish);
  });
});
