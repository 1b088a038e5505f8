// The developer portal's Updates rules: which repositories are looked up and how, the skill
// choices, the form's checks, and the fields a refused announcement marks.
import { describe, expect, it } from 'vitest';
import type { UpdateRow } from '../../../../src/ipc/update-types';
import { checkAnnouncement, failureFields, repoQuery, reposToQuery, skillOptions } from '../../../../src/screens/updates/developer-rules';

function own(skill: string, title: string): UpdateRow {
  return { skill, title, version: '1', at: null, note: null, auto: false, measure: null, measuredAt: null, before: null, after: null, post: null, status: 'review' };
}

describe('the repositories looked up', () => {
  it('are lower case, each once, sorted and at most six', () => {
    expect(reposToQuery(['Me/Zeta', 'me/zeta', ' me/alpha ', 'me/b', 'me/c', 'me/d', 'me/e', 'me/f', ''])).toEqual(['me/alpha', 'me/b', 'me/c', 'me/d', 'me/e', 'me/f']);
  });

  it('search the skills by the name after the slash', () => {
    expect(repoQuery('me/tool-kit')).toMatchObject({ search: 'tool-kit', kind: 'skill', sort: 'recommended', page: 0, pageSize: 24, onlyReady: false });
  });
});

describe('the skill choices', () => {
  it('take catalogue skills of the developer’s repositories, then own "k:" updates, sorted by name', () => {
    const found = [
      { id: 'zuv-live:zeta', name: 'Zeta', repo: ' Me/Zeta ' },
      { id: 'zuv-live:other', name: 'Other', repo: 'someone/other' },
      { id: 'urun:7', name: 'Product', repo: 'me/zeta' },
      { id: 'zuv-live:noname', name: '', repo: 'me/zeta' },
    ];
    const rows = [own('k:zeta', 'Zeta again'), own('k:alpha', 'Alpha'), own('u:9', 'Paid'), own('k:bad key', 'Bad'), own('k:mine', '')];
    expect(skillOptions(['me/zeta'], found, rows)).toEqual([
      { key: 'k:alpha', name: 'Alpha' },
      { key: 'k:mine', name: 'mine' },
      { key: 'k:noname', name: 'noname' },
      { key: 'k:zeta', name: 'Zeta' },
    ]);
  });
});

describe('the checks of an announcement', () => {
  it.each<[string, { skill: string; version: string; note: string }, string[]]>([
    ['a good form', { skill: 'k:a', version: ' 1.4.0 ', note: 'Fixed it' }, []],
    ['an empty version', { skill: 'k:a', version: '', note: 'Fixed it' }, []],
    ['every failure at once', { skill: '', version: '1.4 beta', note: ' a ' }, ['skill', 'version', 'note']],
    ['a version of 41 characters', { skill: 'k:a', version: '1'.repeat(41), note: 'Fixed it' }, ['version']],
    ['a version with a slash', { skill: 'k:a', version: '1/2', note: 'Fixed it' }, ['version']],
    ['a note of 501 characters', { skill: 'k:a', version: '', note: 'n'.repeat(501) }, ['note']],
    ['a note of 500 characters with spaces around', { skill: 'k:a', version: '', note: ` ${'n'.repeat(500)} ` }, []],
  ])('%s', (_, form, fields) => {
    expect(Object.keys(checkAnnouncement(form))).toEqual(fields);
  });

  it('names the limit in the long-note message', () => {
    expect(checkAnnouncement({ skill: 'k:a', version: '', note: 'n'.repeat(501) }).note).toBe('Keep it under 500 characters.');
  });
});

describe('the fields a refused announcement marks', () => {
  it('marks the version of a conflict with its own sentence, over the field the site named', () => {
    expect(failureFields({ kind: 'conflict', code: 'var', field: 'version' })).toEqual({ version: 'This version was already announced. Use a new version name.' });
  });

  it('marks the skill of a not-found answer', () => {
    expect(failureFields({ kind: 'notFound' }).skill).toMatch(/^This skill is not linked to your account on .+\.$/);
  });

  it('marks the field a validation error names, by its part before the dot', () => {
    expect(Object.keys(failureFields({ kind: 'validation', code: 'icerik', field: 'note.text' }))).toEqual(['note']);
  });

  it('marks nothing for another field or kind', () => {
    expect(failureFields({ kind: 'validation', code: 'x', field: 'body' })).toEqual({});
    expect(failureFields({ kind: 'server' })).toEqual({});
  });
});
