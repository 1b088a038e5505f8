// The words and views of the own lists: the comment excerpt, the skill name of an id, the place
// phrase and the kind labels in both languages, the counts, the time reading with the sort that
// puts unreadable times last, the row date and the stored section word.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import { replyCountText, voteCountText } from '../../../../../src/screens/discussions/discussion-text';
import { ACCOUNT_SECTION_KEY, readAccountSection, storeAccountSection } from '../../../../../src/screens/discussions/own-lists/account-section';
import { newestFirst, readTime, topicsById, type OwnComment, type OwnTopic } from '../../../../../src/screens/discussions/own-lists/own-records';
import { commentKindLabel, excerptOf, placePhrase, rowDate, skillNameOf } from '../../../../../src/screens/discussions/own-lists/own-texts';

afterEach(() => setLanguage('en'));

const word = (length: number, letter = 'a') => letter.repeat(length);

describe('the comment excerpt', () => {
  // 100 characters, a space at 100, then 29 more: 130 in all.
  const lateSpace = `${word(99)}, ${word(28, 'b')}`;
  it.each([
    ['a short text stays whole', 'Worked well.', 'Worked well.'],
    ['white space is folded and trimmed', '  one\n\n two\t three  ', 'one two three'],
    ['exactly 120 stays whole', word(120), word(120)],
    ['a late space cuts there, the comma goes', lateSpace, `${word(99)}…`],
    ['no space cuts at 120', word(130), `${word(120)}…`],
    ['an early space is ignored', `${word(50)} ${word(100, 'b')}`, `${word(50)} ${word(69, 'b')}…`],
    ['a space just at 72 is not beyond 60 %', `${word(72)} ${word(60, 'b')}`, `${word(72)} ${word(47, 'b')}…`],
    ['trailing ",.;:!?-" go before the ellipsis', `${word(10)} ${word(102)},.;:!?-${word(20, 'c')}`, `${word(10)} ${word(102)}…`],
    ['folding counts before the cut', `${word(60)}\n\n\n\n${word(80, 'b')}`, `${word(60)} ${word(59, 'b')}…`],
  ])('%s', (_case, text, expected) => {
    expect(excerptOf(text)).toBe(expected);
  });

  it('keeps the 100 characters of the 130-character comment whose last space is at 100', () => {
    const text = `${word(100)} ${word(29, 'b')}`;
    expect(text).toHaveLength(130);
    expect(excerptOf(text)).toBe(`${word(100)}…`);
  });
});

describe('the skill name of an id', () => {
  it.each([
    ['skill:a/b:tools/pdf/SKILL.md', 'pdf'],
    ['skill:a/b:tools/pdf/skill.MD', 'pdf'],
    ['skill:a/b:notesSKILL.md', 'notes'],
    ['x:/SKILL.md', 'x:/SKILL.md'],
    ['SKILL.md', 'SKILL.md'],
    ['plain-id', 'plain-id'],
    ['a:b/c/', 'c'],
    ['a:b::', 'b'],
    ['::', '::'],
  ])('%s → %s', (id, expected) => {
    expect(skillNameOf(id)).toBe(expected);
  });
});

const topic = (id: string, at: string, title = `Title ${id}`): OwnTopic => ({
  id,
  channel: 'genel',
  title,
  body: '',
  skill: null,
  replies: 0,
  votes: 0,
  voted: false,
  solved: null,
  locked: false,
  author: { id: 'u1', name: 'Ada' },
  mine: true,
  at,
  last: at,
});

const comment = (place: OwnComment['place'], product: string | null = null): OwnComment => ({
  id: 'c1',
  place,
  target: '',
  parent: null,
  kind: 'Yorum',
  text: 'Nice',
  at: '2026-01-01T00:00:00Z',
  author: 'Ada',
  product,
  votes: 0,
  voted: false,
});

describe('the place phrase and kind labels', () => {
  const topics = topicsById([topic('t1', '', 'Exporting PDFs')]);
  it.each<[string, OwnComment, string, string]>([
    ['a known topic', comment({ kind: 'topic', id: 't1' }), 'in Exporting PDFs', 'Exporting PDFs konusunda'],
    ['an unknown topic', comment({ kind: 'topic', id: 't9' }), 'in A community topic', 'Bir topluluk konusu konusunda'],
    ['a named product', comment({ kind: 'product', id: 'p1' }, 'Pro Pack'), 'on Pro Pack', 'Pro Pack altında'],
    ['a product without a name', comment({ kind: 'product', id: 'p1' }), 'on A paid skill', 'Ücretli bir skill altında'],
    ['a skill', comment({ kind: 'skill', id: 'skill:a/b:tools/pdf/SKILL.md' }), 'on pdf', 'pdf altında'],
  ])('%s', (_case, entry, english, turkish) => {
    expect(placePhrase(entry, topics)).toBe(english);
    setLanguage('tr');
    expect(placePhrase(entry, topics)).toBe(turkish);
  });

  it.each([
    ['Yorum', 'Comment', 'Yorum'],
    ['Soru', 'Question', 'Soru'],
    ['Paylaşım', 'Share', 'Paylaşım'],
    ['Yanıt', 'Reply', 'Yanıt'],
    ['Duyuru', 'Duyuru', 'Duyuru'],
  ])('kind %s', (kind, english, turkish) => {
    expect(commentKindLabel(kind)).toBe(english);
    setLanguage('tr');
    expect(commentKindLabel(kind)).toBe(turkish);
  });

  it('counts replies and votes in both languages', () => {
    expect([replyCountText(1), replyCountText(2), voteCountText(1), voteCountText(1200)]).toEqual(['1 reply', '2 replies', '1 vote', '1,200 votes']);
    setLanguage('tr');
    expect([replyCountText(1), replyCountText(2), voteCountText(1), voteCountText(1200)]).toEqual(['1 yanıt', '2 yanıt', '1 oy', '1.200 oy']);
  });
});

describe('times and order', () => {
  it.each<[string, unknown, number | null]>([
    ['seconds below 10^12', 1_767_225_600, 1_767_225_600_000],
    ['milliseconds from 10^12', 1_767_225_600_000, 1_767_225_600_000],
    ['an ISO text', '2026-01-01T00:00:00Z', 1_767_225_600_000],
    ['an empty text', '', null],
    ['a blank text', '  ', null],
    ['absent', undefined, null],
    ['null', null, null],
    ['a text that is no date', 'yesterday-ish', null],
    ['not finite', Number.NaN, null],
  ])('reads %s', (_case, value, expected) => {
    expect(readTime(value)).toBe(expected);
  });

  it('sorts newest first and keeps unreadable times last in their received order', () => {
    const list = [topic('old', '2025-03-01T00:00:00Z'), topic('bad1', 'soon'), topic('new', '2026-01-01T00:00:00Z'), topic('bad2', ''), topic('mid', '2025-06-01T00:00:00Z')];
    expect(newestFirst(list).map((entry) => entry.id)).toEqual(['new', 'mid', 'old', 'bad1', 'bad2']);
    expect(list.map((entry) => entry.id)).toEqual(['old', 'bad1', 'new', 'bad2', 'mid']);
  });

  it('dates a row by day and month, with the year when it is another year, and "—" when unreadable', () => {
    const now = Date.parse('2026-06-15T12:00:00Z');
    expect(rowDate('2026-03-04T12:00:00Z', now)).toEqual({ text: 'Mar 4', iso: '2026-03-04T12:00:00.000Z' });
    expect(rowDate('2025-03-04T12:00:00Z', now).text).toBe('Mar 4, 2025');
    expect(rowDate(null, now)).toEqual({ text: '—', iso: null });
    setLanguage('tr');
    expect(rowDate('2026-03-04T12:00:00Z', now).text).toBe('4 Mar');
  });
});

function memoryStorage(initial: Record<string, string> = {}): Storage {
  const entries = new Map(Object.entries(initial));
  return {
    getItem: (key: string) => entries.get(key) ?? null,
    setItem: (key: string, value: string) => void entries.set(key, value),
  } as unknown as Storage;
}

const failing = {
  getItem: () => {
    throw new Error('denied');
  },
  setItem: () => {
    throw new Error('denied');
  },
} as unknown as Storage;

describe('the stored section', () => {
  it.each<[string, Storage | null, string]>([
    ['topics', memoryStorage({ [ACCOUNT_SECTION_KEY]: 'topics' }), 'topics'],
    ['comments', memoryStorage({ [ACCOUNT_SECTION_KEY]: 'comments' }), 'comments'],
    ['favorites', memoryStorage({ [ACCOUNT_SECTION_KEY]: 'favorites' }), 'favorites'],
    ['shared opens the favourites', memoryStorage({ [ACCOUNT_SECTION_KEY]: 'shared' }), 'favorites'],
    ['another word', memoryStorage({ [ACCOUNT_SECTION_KEY]: 'Topics' }), 'favorites'],
    ['nothing stored', memoryStorage(), 'favorites'],
    ['no storage', null, 'favorites'],
    ['a failing storage', failing, 'favorites'],
  ])('%s', (_case, storage, expected) => {
    expect(readAccountSection(storage)).toBe(expected);
  });

  it('writes every change back and ignores a failing storage', () => {
    const storage = memoryStorage();
    storeAccountSection('comments', storage);
    expect(storage.getItem(ACCOUNT_SECTION_KEY)).toBe('comments');
    expect(() => storeAccountSection('topics', failing)).not.toThrow();
  });
});
