// Mentions in chat texts, the query typed before the caret, the suggestions for it and the text
// after picking one.
import { describe, expect, it } from 'vitest';
import type { CommunityPerson } from '../../../../../src/ipc/community-types';
import { mentionSuggestions, mentionsHandle, pickMention, splitMentions, typedMention } from '../../../../../src/screens/communities/chat/chat-mentions';

const handles = (text: string) => splitMentions(text).flatMap((piece) => (piece.handle === undefined ? [] : [piece.handle]));

describe('splitMentions', () => {
  it.each([
    { text: '@ann hello', expected: ['ann'] },
    { text: 'hi @Ann_K, see this', expected: ['ann_k'] },
    { text: '(@abc)', expected: ['abc'] },
    { text: 'two @ab letters', expected: [] },
    { text: 'three @abc letters', expected: ['abc'] },
    { text: `twenty @${'a'.repeat(20)} letters`, expected: ['a'.repeat(20)] },
    { text: `twenty-one @${'a'.repeat(21)} letters`, expected: [] },
    { text: '@@abc', expected: [] },
    { text: 'mail ann@example.com', expected: [] },
    { text: 'path a/@abc', expected: [] },
    { text: 'under_@abc', expected: [] },
    { text: '@abc-def', expected: ['abc'] },
    { text: '@abc@def', expected: ['abc'] },
    { text: 'line\n@zeynep', expected: ['zeynep'] },
    { text: '@çağla yazdı', expected: ['çağla'] },
  ])('$text → $expected', ({ text, expected }) => {
    expect(handles(text)).toEqual(expected);
  });

  it('keeps every character: the pieces give the text again', () => {
    const text = 'a @ann\nb (@bob) c@d @x';
    expect(splitMentions(text).map((piece) => piece.text).join('')).toBe(text);
    expect(splitMentions(text).map((piece) => piece.text)).toEqual(['a ', '@ann', '\nb (', '@bob', ') c@d @x']);
  });

  it('finds the user’s handle in any case, only as a whole mention', () => {
    expect(mentionsHandle('thanks @ANN!', 'ann')).toBe(true);
    expect(mentionsHandle('thanks @anna', 'ann')).toBe(false);
    expect(mentionsHandle('thanks @ann', null)).toBe(false);
  });
});

describe('typedMention', () => {
  it.each([
    { before: '@', expected: { start: 0, query: '' } },
    { before: 'hi @An', expected: { start: 3, query: 'an' } },
    { before: 'line\n@bo', expected: { start: 5, query: 'bo' } },
    { before: 'mail ann@ex', expected: null },
    { before: 'hi @ann ', expected: null },
    { before: `@${'a'.repeat(21)}`, expected: null },
    { before: 'plain', expected: null },
  ])('$before → $expected', ({ before, expected }) => {
    expect(typedMention(before)).toEqual(expected);
  });
});

describe('mentionSuggestions', () => {
  const person = (handle: string | null, name: string): CommunityPerson => ({ id: `id-${name}`, name, handle, mate: null, avatar: null, staff: false });

  it('takes six at most, in the candidates’ order, once per handle', () => {
    const people = ['aa1', 'aa2', 'AA1', 'aa3', 'aa4', 'aa5', 'aa6', 'aa7'].map((handle) => person(handle, handle));
    expect(mentionSuggestions(people, 'aa', null).map((each) => each.handle)).toEqual(['aa1', 'aa2', 'aa3', 'aa4', 'aa5', 'aa6']);
  });

  it('never offers the user’s own handle nor people without one', () => {
    const people = [person('Ann', 'Ann Lee'), person(null, 'Anna'), person('annika', 'Annika')];
    expect(mentionSuggestions(people, 'an', 'ann').map((each) => each.handle)).toEqual(['annika']);
  });

  it('matches the start of the handle or of a word of the name', () => {
    const people = [person('zed', 'Bora Kaya'), person('kaan', 'Kaan'), person('mert', 'Mert Akay'), null];
    expect(mentionSuggestions(people, 'ka', null).map((each) => each.handle)).toEqual(['zed', 'kaan']);
    expect(mentionSuggestions(people, '', null)).toHaveLength(3);
  });
});

describe('pickMention', () => {
  it('replaces the typed part with the handle and a space and puts the caret after it', () => {
    const text = 'hi @an and more';
    const mention = typedMention(text.slice(0, 6));
    expect(mention).not.toBeNull();
    expect(pickMention(text, 6, mention as NonNullable<typeof mention>, 'ann')).toEqual({ text: 'hi @ann  and more', caret: 8 });
  });
});
