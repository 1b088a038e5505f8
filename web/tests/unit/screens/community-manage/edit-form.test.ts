// The community edit form's rules: starting values, cleaning, validation (with the record's own
// agent ids passing), the change set for owners and moderators, and the texts of its codes.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import {
  cleanLine,
  cleanText,
  editFormChanges,
  editFormValues,
  fieldErrorText,
  problemText,
  slowStepLabel,
  validateEditForm,
  visibilityChangeNote,
  type EditFormValues,
} from '../../../../src/screens/community-manage/edit-form';
import { COMMUNITY_AGENT_IDS, communityAgentName } from '../../../../src/screens/community-manage/community-agents';
import { pictureChooseText, pictureProblemText } from '../../../../src/screens/community-manage/picture-targets';
import type { PictureRefusalReason } from '../../../../src/shell/site-kit';
import { detail } from '../communities/community-fixtures';

afterEach(() => setLanguage('en'));

const start: EditFormValues = { name: 'Ajan Ustaları', about: 'About us', rules: '', category: 'kod', agents: ['claude', 'codex'], visibility: 'acik', slow: 0 };
const edited = (extra: Partial<EditFormValues>): EditFormValues => ({ ...start, ...extra });

describe('starting values from the record', () => {
  it('fills empty texts, a copied agent list and slow mode 0 for missing values', () => {
    const agents = ['claude'];
    const record = detail({ name: 'Kodcular', about: null, rules: null, category: null, agents, visibility: 'gizli', slow: null });
    const values = editFormValues(record);
    expect(values).toEqual({ name: 'Kodcular', about: '', rules: '', category: '', agents: ['claude'], visibility: 'gizli', slow: 0 });
    values.agents.push('codex');
    expect(agents).toEqual(['claude']);
  });
});

describe('text cleaning', () => {
  it.each<[string, string, string, string]>([
    ['control and invisible characters go, ends are trimmed', '  a\u0000b\u200Bc\u00AD\uFEFF  ', 'abc', 'abc'],
    ['direction marks and fillers go', '\u202Ename\u2066\u3164\uFFA0\u115F', 'name', 'name'],
    ['line breaks stay in a text and become one space in a line', 'one\n\ntwo', 'one\n\ntwo', 'one two'],
    ['a run of spaces and tabs becomes one space in a line', 'a \t  b', 'a \t  b', 'a b'],
    ['the end of the C1 range goes, the character after it stays', 'x\u009F\u00A0y', 'x\u00A0y', 'x y'],
  ])('%s', (_name, input, text, line) => {
    expect(cleanText(input)).toBe(text);
    expect(cleanLine(input)).toBe(line);
  });
});

describe('local validation', () => {
  it.each<[string, Partial<EditFormValues>, Record<string, string>]>([
    ['the starting values pass', {}, {}],
    ['an empty name', { name: ' \u200B ' }, { name: 'required' }],
    ['a name of two letters', { name: 'ab' }, { name: 'too-short' }],
    ['a name of 61 units', { name: 'a'.repeat(61) }, { name: 'too-long' }],
    ['a name of 60 units after cleaning', { name: `  ${'a'.repeat(60)}\u200B ` }, {}],
    ['about over 500 units', { about: 'x'.repeat(501) }, { about: 'too-long' }],
    ['rules over 2000 units', { rules: 'x'.repeat(2001) }, { rules: 'too-long' }],
    ['seven agents', { agents: ['claude', 'codex', 'opencode', 'grok', 'openclaw', 'kimi', 'qwen'] }, { agents: 'too-many' }],
    ['a repeated agent', { agents: ['claude', 'claude'] }, { agents: 'gecersiz' }],
    ['an added agent outside the table', { agents: ['claude', 'codex', 'nope'] }, { agents: 'gecersiz' }],
    ['an unknown field', { category: 'uzay' }, { category: 'gecersiz' }],
    ['no field', { category: '' }, {}],
    ['an unknown visibility', { visibility: 'herkes' }, { visibility: 'gecersiz' }],
    ['a slow mode between the steps', { slow: 20 }, { slow: 'gecersiz' }],
  ])('%s', (_name, extra, expected) => {
    expect(validateEditForm(edited(extra), start)).toEqual(expected);
  });

  it('lets an agent id already on the record pass, so an about change can be saved', () => {
    const record = { ...start, agents: ['claude', 'omp'] };
    const values = { ...record, about: 'New about' };
    expect(validateEditForm(values, record)).toEqual({});
    expect(editFormChanges(values, record, true)).toEqual({ about: 'New about' });
  });

  it('refuses an unknown id added in this edit even beside one the record held', () => {
    const record = { ...start, agents: ['omp'] };
    expect(validateEditForm({ ...record, agents: ['omp', 'later'] }, record)).toEqual({ agents: 'gecersiz' });
  });
});

describe('the change set', () => {
  it.each<[string, Partial<EditFormValues>, boolean, Record<string, unknown>]>([
    ['nothing changed', {}, true, {}],
    ['spaces around an unchanged about', { about: '  About us \u200B' }, true, {}],
    ['a cleaned about', { about: ' New\u200B about ' }, true, { about: 'New about' }],
    ['the owner renames', { name: '  Ajan   Ustaları 2 ' }, true, { name: 'Ajan Ustaları 2' }],
    ['a name differing only in spaces', { name: 'Ajan  Ustaları ' }, true, {}],
    ['"No field" for a community that had one', { category: '' }, true, { category: null }],
    ['another field', { category: 'veri' }, false, { category: 'veri' }],
    ['only the order of two agents', { agents: ['codex', 'claude'] }, false, { agents: ['codex', 'claude'] }],
    ['the owner changes visibility and slow mode', { visibility: 'gizli', slow: 30 }, true, { visibility: 'gizli', slow: 30 }],
    ['a moderator with name, visibility and slow differing', { name: 'Başka ad', visibility: 'gizli', slow: 30, rules: 'Be kind' }, false, { rules: 'Be kind' }],
  ])('%s', (_name, extra, owner, expected) => {
    expect(editFormChanges(edited(extra), start, owner)).toEqual(expected);
  });

  it('sends no category when it was empty and stays empty', () => {
    const empty = { ...start, category: '' };
    expect(editFormChanges({ ...empty, about: 'x' }, empty, true)).not.toHaveProperty('category');
  });
});

describe('the agents table', () => {
  it('holds 43 ids from claude to gitlab-duo, and an unknown id shows as itself', () => {
    expect(COMMUNITY_AGENT_IDS).toHaveLength(43);
    expect([COMMUNITY_AGENT_IDS[0], COMMUNITY_AGENT_IDS[5], COMMUNITY_AGENT_IDS[42]]).toEqual(['claude', 'antigravity', 'gitlab-duo']);
    expect(communityAgentName('droid')).toBe('Factory Droid');
    expect(communityAgentName('omp')).toBe('omp');
  });
});

describe('texts of the form', () => {
  it.each<[string, string, string]>([
    ['required', 'This field is required.', 'Bu alan gerekli.'],
    ['gecersiz', 'This value is not accepted.', 'Bu değer kabul edilmiyor.'],
    ['too-many', 'At most 6 agents.', 'En fazla 6 ajan.'],
  ])('the code %s', (code, english, turkish) => {
    expect(fieldErrorText(code)).toBe(english);
    setLanguage('tr');
    expect(fieldErrorText(code)).toBe(turkish);
  });

  it('gives each field its own limits', () => {
    expect(problemText('name', 'too-short')).toBe('At least 3 characters.');
    expect(problemText('name', 'too-long')).toBe('At most 60 characters.');
    expect(problemText('about', 'too-long')).toBe('At most 500 characters.');
    expect(problemText('rules', 'too-long')).toBe('At most 2000 characters.');
    setLanguage('tr');
    expect(problemText('rules', 'too-long')).toBe('En fazla 2000 karakter.');
  });

  it.each<[string, string, string | null]>([
    ['acik', 'acik', null],
    ['acik', 'gizli', 'The community leaves the directory. Only members and invited people will see it.'],
    ['acik', 'onayli', 'New people will need a moderator’s approval to join.'],
    ['gizli', 'acik', 'The community appears in the directory and anyone can join.'],
    ['onayli', 'acik', 'Anyone can join without approval. Pending requests stay until you handle them.'],
  ])('the visibility note from %s to %s', (from, to, note) => {
    expect(visibilityChangeNote(from, to)).toBe(note);
  });

  it.each<[number, string, string]>([
    [0, 'Slow mode off', 'Yavaş mod kapalı'],
    [10, 'One message every 10 seconds', '10 saniyede bir mesaj'],
    [30, 'One message every 30 seconds', '30 saniyede bir mesaj'],
    [60, 'One message a minute', 'Dakikada bir mesaj'],
    [300, 'One message every 5 minutes', '5 dakikada bir mesaj'],
  ])('the slow-mode step %i', (seconds, english, turkish) => {
    expect(slowStepLabel(seconds)).toBe(english);
    setLanguage('tr');
    expect(slowStepLabel(seconds)).toBe(turkish);
  });
});

describe('picture card words', () => {
  it.each<[PictureRefusalReason, string]>([
    ['type', 'Choose a WebP, JPEG or PNG file.'],
    ['too-big-to-read', 'This file is over 20 MB. Choose a smaller one.'],
    ['too-heavy', 'The picture stays too large even after shrinking. Try a simpler one.'],
    ['unreadable', 'This picture could not be opened. Try another file.'],
  ])('the problem %s', (refusal, text) => {
    expect(pictureProblemText(refusal)).toBe(text);
  });

  it.each<['avatar' | 'cover', boolean, string, string]>([
    ['avatar', false, 'Choose picture', 'Fotoğraf seç'],
    ['avatar', true, 'Replace picture', 'Fotoğrafı değiştir'],
    ['cover', false, 'Choose cover', 'Kapak seç'],
    ['cover', true, 'Replace cover', 'Kapağı değiştir'],
  ])('the %s button with a picture: %s', (kind, has, english, turkish) => {
    expect(pictureChooseText(kind, has)).toBe(english);
    setLanguage('tr');
    expect(pictureChooseText(kind, has)).toBe(turkish);
  });
});
