import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import type { Pick } from '../../../../src/ipc/official-types';
import { pickElementId, pickLookupSlug, pickNote, pickTitle } from '../../../../src/screens/official/pick-rules';
import { followErrorText, isNewPublisher, PUBLISHER_NEW_MS, publisherTierLabel } from '../../../../src/screens/official/publisher-rules';
import { pickCard } from './news-item';

afterEach(() => setLanguage('en'));

const card = pickCard;
const pick = (skill: string, fields: Partial<Pick> = {}, cardFields: Partial<Pick['card']> = {}): Pick => ({
  skill,
  kind: 'skill',
  note: null,
  noteEn: null,
  by: null,
  ...fields,
  card: card(cardFields),
});

describe('pickTitle', () => {
  it.each<[what: string, value: Pick, title: string]>([
    ['the card title', pick('k:w', {}, { title: 'Weather', id: '1', slug: 'w' }), 'Weather'],
    ['the id when the title is empty', pick('k:w', {}, { title: '', id: '1', slug: 'w' }), '1'],
    ['the slug', pick('k:w', {}, { slug: 'weather' }), 'weather'],
    ['the key after its prefix', pick('b:starter'), 'starter'],
  ])('%s', (_what, value, title) => {
    expect(pickTitle(value)).toBe(title);
  });
});

describe('pickNote', () => {
  it.each<[what: string, language: 'en' | 'tr', value: Pick, note: ReturnType<typeof pickNote>]>([
    ['English outside Turkish', 'en', pick('k:w', { note: 'tr', noteEn: ' Best ' }), { text: 'Best', language: 'en' }],
    ['Turkish when English is blank', 'en', pick('k:w', { note: ' En iyisi ', noteEn: '   ' }), { text: 'En iyisi', language: 'tr' }],
    ['Turkish in Turkish', 'tr', pick('k:w', { note: 'En iyisi', noteEn: 'Best' }), { text: 'En iyisi', language: 'tr' }],
    ['none in Turkish without a Turkish note', 'tr', pick('k:w', { note: ' ', noteEn: 'Best' }), null],
    ['none at all', 'en', pick('k:w'), null],
  ])('%s', (_what, language, value, note) => {
    setLanguage(language);
    expect(pickNote(value)).toEqual(note);
  });
});

describe('pick ids and lookups', () => {
  it.each([
    ['p:pdf-tools', 'cm-pick-p-pdf-tools'],
    ['k:a__b..c', 'cm-pick-k-a-b-c'],
    ['u:çizim 2', 'cm-pick-u-izim-2'],
  ])('%s has the element id %s', (skill, id) => {
    expect(pickElementId(skill)).toBe(id);
  });

  it('looks a "p:" pick up by its card id, else its key, and no other pick', () => {
    expect(pickLookupSlug(pick('p:pdf-tools', {}, { id: '31' }))).toBe('31');
    expect(pickLookupSlug(pick('p:pdf-tools'))).toBe('pdf-tools');
    expect(pickLookupSlug(pick('k:pdf-tools'))).toBeNull();
  });
});

describe('publisherTierLabel', () => {
  it.each<[tier: number, text: string, outline: boolean]>([
    [0, 'Publisher', false],
    [1, 'Publisher', false],
    [2, 'Approved', true],
    [3, 'Partner', true],
    [7, 'Partner', true],
  ])('tier %i is %s', (tier, text, outline) => {
    expect(publisherTierLabel(tier)).toEqual({ text, outline });
  });
});

describe('isNewPublisher', () => {
  const now = Date.parse('2026-05-31T12:00:00Z');
  it.each<[what: string, since: number | null, fresh: boolean]>([
    ['no start', null, false],
    ['a day ago', now - 86_400_000, true],
    ['exactly 30 days ago', now - PUBLISHER_NEW_MS, false],
    ['a moment less than 30 days ago', now - PUBLISHER_NEW_MS + 1, true],
    ['31 days ago', now - PUBLISHER_NEW_MS - 86_400_000, false],
  ])('%s', (_what, since, fresh) => {
    expect(isNewPublisher(since, now)).toBe(fresh);
  });
});

describe('followErrorText', () => {
  it.each<[kind: Parameters<typeof followErrorText>[0]['kind'], text: string]>([
    ['notFound', 'You cannot follow this person.'],
    ['validation', 'This publisher cannot be followed.'],
    ['unauthenticated', 'Sign in to follow publishers.'],
    ['rateLimited', 'Too many tries for now. Try again in a minute.'],
  ])('%s', (kind, text) => {
    expect(followErrorText({ kind })).toBe(text);
  });

  it('words other kinds as the site error text, in Turkish too', () => {
    expect(followErrorText({ kind: 'unavailable' })).not.toBe('');
    setLanguage('tr');
    expect(followErrorText({ kind: 'rateLimited' })).toBe('Şimdilik çok fazla deneme. Bir dakika sonra yeniden dene.');
  });
});
