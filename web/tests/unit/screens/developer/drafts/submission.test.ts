import { describe, expect, it } from 'vitest';
import { cut_text, new_draft, submission_of, type SkillDraft } from '../../../../../src/screens/developer/drafts';
import { fixture_arguments, free_fixture_draft, paid_fixture_draft } from './submission-drafts';

const free = (change: Partial<SkillDraft>) => ({ ...new_draft('write', 0), repo: 'o/r', ...change });
const note_of = (change: Partial<SkillDraft>) => {
  const built = submission_of(free(change));
  return built.command === 'site_submit_free' ? built.submission.note : undefined;
};
const code_points = (text: string) => [...text].length;
const has_lone_surrogate = (text: string) => /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/.test(text);

describe('submission_of', () => {
  it('builds exactly the kept arguments of the paid draft: SKILL.md first, no other keys', () => {
    const built = submission_of(paid_fixture_draft());
    expect(built.command).toBe('site_submit_paid');
    expect({ submission: built.submission }).toStrictEqual(fixture_arguments('paid'));
    expect(Object.keys(built.submission)).toEqual(['title', 'summary', 'price', 'agents', 'category', 'files']);
  });

  it('builds exactly the kept arguments of the free draft', () => {
    const built = submission_of(free_fixture_draft());
    expect(built.command).toBe('site_submit_free');
    expect(built.submission).toStrictEqual(fixture_arguments('free'));
  });

  it('sends a GitHub draft free whatever its pricing, the repository as typed when it does not read', () => {
    const built = submission_of(free({ source: 'github', pricing: 'paid', repo: '  not a repo ' }));
    expect(built).toMatchObject({ command: 'site_submit_free', submission: { repo: 'not a repo' } });
  });

  it.each([
    ['the trimmed note', { note: '  Please look.  ', title: 'T', summary: 'S' }, 'Please look.'],
    ['"title: summary" for an empty note', { note: '  ', title: ' Lint ', summary: ' Lints code. ' }, 'Lint: Lints code.'],
    ['the summary alone without a title', { title: '  ', summary: 'Lints code.' }, 'Lints code.'],
    ['the title alone without a summary', { title: 'Lint' }, 'Lint'],
    ['a note of 400 characters cut to 300', { note: 'n'.repeat(400) }, 'n'.repeat(300)],
  ])('free note: %s', (_name, change, note) => {
    expect(note_of(change)).toBe(note);
  });

  it.each([
    ['an emoji across the 300th unit', `${'a'.repeat(299)}😀tail`, 'a'.repeat(299)],
    ['an emoji ending on the 300th unit', `${'a'.repeat(298)}😀tail`, `${'a'.repeat(298)}😀`],
    ['emoji only', '😀'.repeat(200), '😀'.repeat(150)],
  ])('cuts the note without splitting a pair: %s', (_name, note, sent) => {
    const text = note_of({ note });
    expect(text).toBe(sent);
    expect(has_lone_surrogate(text ?? '')).toBe(false);
    expect(code_points(text ?? '')).toBeLessThanOrEqual(300);
  });

  it('cut_text leaves short texts alone', () => {
    expect(cut_text('😀', 1)).toBe('');
    expect(cut_text('ab', 5)).toBe('ab');
  });
});
