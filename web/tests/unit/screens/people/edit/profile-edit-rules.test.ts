// The own profile's edit form as data: the local limits at and past each bound, the edit sent
// from a draft, the choices that stop at the limit, and where the site's refusals stand.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import type { Profile } from '../../../../../src/ipc/people-types';
import type { SiteErrorRecord } from '../../../../../src/ipc/site-errors';
import {
  checkDraft,
  draftOf,
  editOf,
  handleErrorText,
  placeEditError,
  withAgent,
  withLinkRow,
  type ProfileDraft,
} from '../../../../../src/screens/people/edit/profile-edit-rules';

afterEach(() => setLanguage('en'));

const BLANK: ProfileDraft = { motto: '', bio: '', links: [''], agents: [], mate: null };
const SIX = ['codex', 'claude', 'omp', 'cursor', 'opencode', 'gemini'];

describe('checkDraft', () => {
  it.each<[string, Partial<ProfileDraft>, Record<string, string>]>([
    ['an empty draft', {}, {}],
    ['a motto of 80 units', { motto: 'm'.repeat(80) }, {}],
    ['a motto of 81 units', { motto: 'm'.repeat(81) }, { motto: 'Keep the motto within 80 characters.' }],
    ['a motto of 80 units between blanks', { motto: `  ${'m'.repeat(80)}  ` }, {}],
    ['a motto of 40 astral characters (80 units)', { motto: '😀'.repeat(40) }, {}],
    ['a motto of 41 astral characters (82 units)', { motto: '😀'.repeat(41) }, { motto: 'Keep the motto within 80 characters.' }],
    ['a bio of 280 units with line breaks', { bio: `${'b'.repeat(139)}\n${'b'.repeat(140)}` }, {}],
    ['a bio of 281 units', { bio: 'b'.repeat(281) }, { bio: 'Keep the bio within 280 characters.' }],
    ['three links and blank rows', { links: ['https://a.test', ' ', 'https://b.test', '', 'https://c.test'] }, {}],
    ['a fourth link', { links: ['https://a.test', 'https://b.test', 'https://c.test', 'https://d.test'] }, { links: 'Add at most 3 links.' }],
    ['six agents', { agents: SIX }, {}],
    ['a seventh agent', { agents: [...SIX, 'antigravity'] }, { agents: 'Pick at most 6 agents.' }],
    ['seven agents of which two are equal', { agents: [...SIX, 'codex'] }, {}],
    [
      'every limit at once',
      { motto: 'm'.repeat(81), bio: 'b'.repeat(281), links: ['https://a', 'https://b', 'https://c', 'https://d'], agents: [...SIX, 'antigravity'] },
      { motto: 'Keep the motto within 80 characters.', bio: 'Keep the bio within 280 characters.', links: 'Add at most 3 links.', agents: 'Pick at most 6 agents.' },
    ],
  ])('%s', (_case, patch, errors) => {
    expect(checkDraft({ ...BLANK, ...patch })).toEqual(errors);
  });

  it('says the limits in Turkish', () => {
    setLanguage('tr');
    expect(checkDraft({ ...BLANK, motto: 'm'.repeat(81), agents: [...SIX, 'antigravity'] })).toEqual({
      motto: 'Sloganı en fazla 80 karakterde tut.',
      agents: 'En fazla 6 ajan seç.',
    });
  });
});

describe('the draft and its edit', () => {
  const profile = { motto: 'Hi', bio: 'Line one\nline two', links: [], agents: ['codex'], mate: 'claude' } as unknown as Profile;

  it('starts from the profile with one blank link row when it has none', () => {
    expect(draftOf(profile)).toEqual({ motto: 'Hi', bio: 'Line one\nline two', links: [''], agents: ['codex'], mate: 'claude' });
  });

  it('sends the links without blank rows and each agent once, the texts as typed', () => {
    expect(editOf({ motto: ' Hi ', bio: 'a\nb', links: [' https://a.test ', '', '   '], agents: ['codex', 'claude', 'codex'], mate: null })).toEqual({
      motto: ' Hi ',
      bio: 'a\nb',
      links: ['https://a.test'],
      agents: ['codex', 'claude'],
      mate: null,
    });
  });

  it('refuses a seventh agent and a fourth link row, and drops an agent', () => {
    expect(withAgent(SIX, 'antigravity', true)).toEqual(SIX);
    expect(withAgent(['codex'], 'codex', true)).toEqual(['codex']);
    expect(withAgent(['codex', 'claude'], 'claude', true)).toEqual(['codex', 'claude']);
    expect(withAgent(['codex'], 'claude', true)).toEqual(['codex', 'claude']);
    expect(withAgent(SIX, 'omp', false)).toEqual(['codex', 'claude', 'cursor', 'opencode', 'gemini']);
    expect(withLinkRow(['a', 'b'])).toEqual(['a', 'b', '']);
    expect(withLinkRow(['a', 'b', 'c'])).toEqual(['a', 'b', 'c']);
  });
});

describe('placeEditError', () => {
  it.each<[string, SiteErrorRecord, string | null, string]>([
    ['a motto too long', { kind: 'validation', code: 'too-long', field: 'motto' }, 'motto', 'Keep the motto within 80 characters.'],
    ['a bio too long', { kind: 'validation', code: 'too-long', field: 'bio' }, 'bio', 'Keep the bio within 280 characters.'],
    ['banned words in the bio', { kind: 'validation', code: 'icerik', field: 'bio' }, 'bio', 'This text contains words that are not allowed.'],
    ['an invalid link', { kind: 'validation', code: 'gecersiz', field: 'links' }, 'links', 'Each link must be a full https address, like https://example.com.'],
    ['too many links', { kind: 'validation', code: 'too-long', field: 'links' }, 'links', 'Add at most 3 links.'],
    ['an invalid agent', { kind: 'validation', code: 'gecersiz', field: 'agents' }, 'agents', 'Pick agents from the list.'],
    ['too many agents', { kind: 'validation', code: 'too-long', field: 'agents' }, 'agents', 'Pick at most 6 agents.'],
    ['an invalid mate', { kind: 'validation', code: 'gecersiz', field: 'mate' }, 'mate', 'Pick agents from the list.'],
    ['a refusal without a field', { kind: 'validation', code: 'gecersiz' }, null, 'Check what you entered.'],
    ['a field of another form', { kind: 'validation', code: 'gecersiz', field: 'handle' }, null, 'Check what you entered.'],
    ['no connection', { kind: 'offline' }, null, 'No connection to zuvskills.example. Check your network.'],
  ])('%s', (_case, error, field, text) => {
    expect(placeEditError(error)).toEqual({ field, text });
  });
});

describe('handleErrorText', () => {
  it.each<[string, SiteErrorRecord, string]>([
    ['a malformed handle', { kind: 'validation', code: 'gecersiz', field: 'handle' }, 'Use 3 to 20 lower-case letters or digits, with single underscores between them.'],
    ['a taken handle', { kind: 'conflict', code: 'alinmis', field: 'handle' }, 'This handle is taken. Pick another one.'],
    ['a reserved handle', { kind: 'validation', code: 'ayrilmis', field: 'handle' }, 'This name is reserved for the ZUV team. Pick another one.'],
    ['a banned word', { kind: 'validation', code: 'icerik', field: 'handle' }, 'This text contains words that are not allowed.'],
    ['too many changes', { kind: 'rateLimited', retryAfter: 60 }, 'Too many changes in a short time. Wait a little and try again.'],
  ])('%s', (_case, error, text) => {
    expect(handleErrorText(error)).toBe(text);
  });
});
