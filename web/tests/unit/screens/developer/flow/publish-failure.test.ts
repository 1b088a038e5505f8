import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import { SITE_HOST } from '../../../../../src/config/build-settings';
import type { SiteErrorRecord } from '../../../../../src/ipc/site-errors';
import { siteCodeText, siteErrorText } from '../../../../../src/ipc/site-errors';
import { field_place, map_publish_failure, type PublishFailure } from '../../../../../src/screens/developer/flow/publish-failure';

afterEach(() => setLanguage('en'));

const WRITTEN = { source: 'write' as const };
const GITHUB = { source: 'github' as const };
const REACH = `We couldn’t reach ${SITE_HOST}. Your skill is saved here. Check your connection and try again.`;
const REPO_LISTED = 'This repository is already listed on ZUV skills.';

const only = (failure: PublishFailure) => (failure.kind === 'problems' ? failure.problems.map(({ id, step, field, advanced }) => ({ id, step, field, advanced })) : failure);

describe('map_publish_failure', () => {
  it.each<[string, SiteErrorRecord, PublishFailure]>([
    ['unauthenticated', { kind: 'unauthenticated' }, { kind: 'banner', text: 'Your session ended. Sign in again to publish; your skill is saved here.', retry: false }],
    ['emailUnverified', { kind: 'emailUnverified' }, { kind: 'email' }],
    ['forbidden for a non-seller', { kind: 'forbidden', code: 'gelistirici' }, { kind: 'seller' }],
    ['other forbidden', { kind: 'forbidden', code: 'x' }, { kind: 'banner', text: siteErrorText({ kind: 'forbidden', code: 'x' }), retry: false }],
    ['rateLimited 30 s', { kind: 'rateLimited', retryAfter: 30 }, { kind: 'banner', text: 'You’ve sent a lot today. Try again in 1 min; your skill is saved here.', retry: true }],
    ['rateLimited 61 s', { kind: 'rateLimited', retryAfter: 61 }, { kind: 'banner', text: 'You’ve sent a lot today. Try again in 2 min; your skill is saved here.', retry: true }],
    ['rateLimited without a time', { kind: 'rateLimited' }, { kind: 'banner', text: 'You’ve sent a lot today. Try again in 1 min; your skill is saved here.', retry: true }],
    ['offline', { kind: 'offline' }, { kind: 'banner', text: REACH, retry: true }],
    ['timeout', { kind: 'timeout' }, { kind: 'banner', text: REACH, retry: true }],
    ['unavailable', { kind: 'unavailable' }, { kind: 'banner', text: REACH, retry: true }],
    ['other notFound', { kind: 'notFound' }, { kind: 'banner', text: siteErrorText({ kind: 'notFound' }), retry: false }],
    ['other conflict', { kind: 'conflict', code: 'x' }, { kind: 'banner', text: siteErrorText({ kind: 'conflict', code: 'x' }), retry: false }],
    ['server', { kind: 'server', status: 500 }, { kind: 'banner', text: siteErrorText({ kind: 'server', status: 500 }), retry: false }],
    ['validation without a field', { kind: 'validation', code: 'nope' }, { kind: 'banner', text: `${SITE_HOST} didn’t accept it. Check the details and try again.`, retry: false }],
    ['validation of a field without a place', { kind: 'validation', field: 'cover', code: 'nope' }, { kind: 'banner', text: `Details: ${siteCodeText('nope')}`, retry: false }],
  ])('%s', (_, error, failure) => {
    expect(map_publish_failure(error, WRITTEN)).toEqual(failure);
  });

  it.each<[string, SiteErrorRecord, typeof WRITTEN | typeof GITHUB, ReturnType<typeof only>]>([
    ['tooLarge on the files', { kind: 'tooLarge' }, WRITTEN, [{ id: 'site-size', step: 2, field: 'dv-files', advanced: false }]],
    ['a missing repository of a written draft', { kind: 'notFound', code: 'repo-yok' }, WRITTEN, [{ id: 'site-repo', step: 3, field: 'dv-repo', advanced: false }]],
    ['a listed repository of a GitHub draft', { kind: 'conflict', code: 'var' }, GITHUB, [{ id: 'site-repo', step: 2, field: 'dv-repo', advanced: false }]],
    ['a field by its part before the dot', { kind: 'validation', field: 'files.3.path', code: 'bad-path' }, WRITTEN, [{ id: 'site-files', step: 2, field: 'dv-files', advanced: false }]],
    ['the note inside Advanced', { kind: 'validation', field: 'note', code: 'too-long' }, WRITTEN, [{ id: 'site-note', step: 3, field: 'dv-note', advanced: true }]],
    ['the price by its code', { kind: 'validation', code: 'price' }, WRITTEN, [{ id: 'site-price', step: 3, field: 'dv-price', advanced: false }]],
    ['the files by a file code', { kind: 'validation', code: 'file-too-large' }, WRITTEN, [{ id: 'site-files', step: 2, field: 'dv-files', advanced: false }]],
    ['the files by "missing-skill-md"', { kind: 'validation', code: 'missing-skill-md' }, WRITTEN, [{ id: 'site-files', step: 2, field: 'dv-files', advanced: false }]],
  ])('%s', (_, error, draft, problems) => {
    expect(only(map_publish_failure(error, draft))).toEqual(problems);
  });

  it('shows a listed repository with its text and a field problem with its label and code text', () => {
    expect(map_publish_failure({ kind: 'conflict', code: 'var' }, WRITTEN)).toMatchObject({ problems: [{ message: REPO_LISTED }] });
    expect(map_publish_failure({ kind: 'validation', field: 'title', code: 'too-short' }, WRITTEN)).toMatchObject({
      problems: [{ id: 'site-title', step: 1, field: 'dv-title', message: `Name: ${siteCodeText('too-short')}` }],
    });
  });

  it('places at most three scan findings by their path and prints their path and line', () => {
    const findings = [
      { label: 'API key', path: 'SKILL.md', line: 4 },
      { label: 'password', path: 'notes/a.md', line: 12 },
      { label: 'token', path: 'b.md', line: 1 },
      { label: 'token', path: 'c.md', line: 2 },
    ];
    const failure = map_publish_failure({ kind: 'validation', code: 'tarama', detail: { findings } }, WRITTEN);
    expect(only(failure)).toEqual([
      { id: 'site-scan-0', step: 2, field: 'dv-skill', advanced: false },
      { id: 'site-scan-1', step: 2, field: 'dv-files', advanced: false },
      { id: 'site-scan-2', step: 2, field: 'dv-files', advanced: false },
    ]);
    expect(failure.kind === 'problems' ? failure.problems[0]?.message : null).toBe(
      'The safety check found something that looks like a secret (API key) in SKILL.md, line 4. Remove it and publish again.',
    );
  });

  it('skips malformed findings and, with none left, treats the scan refusal as any other', () => {
    const detail = { findings: [{ label: 'x', path: 3, line: 1 }, null, 'text'] };
    expect(map_publish_failure({ kind: 'validation', code: 'tarama', detail }, WRITTEN)).toEqual({
      kind: 'banner',
      text: `${SITE_HOST} didn’t accept it. Check the details and try again.`,
      retry: false,
    });
  });

  it('speaks Turkish', () => {
    setLanguage('tr');
    expect(map_publish_failure({ kind: 'rateLimited', retryAfter: 120 }, WRITTEN)).toMatchObject({ text: 'Bugün çok gönderdin. 2 dk sonra tekrar dene; skill’in burada kayıtlı.' });
    expect(map_publish_failure({ kind: 'validation', field: 'repo', code: 'x' }, WRITTEN)).toMatchObject({ problems: [{ message: `Depo: ${siteCodeText('x')}` }] });
  });
});

describe('field_place', () => {
  it.each<[string, ReturnType<typeof field_place>]>([
    ['title', { step: 1, field: 'dv-title', advanced: false }],
    ['summary', { step: 1, field: 'dv-summary', advanced: false }],
    ['agents.2', { step: 1, field: 'dv-agents', advanced: false }],
    ['category', { step: 1, field: 'dv-category', advanced: false }],
    ['repo', { step: 3, field: 'dv-repo', advanced: false }],
    ['files.3.path', { step: 2, field: 'dv-files', advanced: false }],
    ['slug', null],
    ['', null],
  ])('%j', (name, place) => {
    expect(field_place(name, WRITTEN)).toEqual(place);
  });
});
