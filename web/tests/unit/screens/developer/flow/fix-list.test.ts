import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import { new_draft, replace_body, template_text, update_draft, type SkillDraft } from '../../../../../src/screens/developer/drafts';
import { field_problem, fix_list, type FlowProblem, type FlowStep } from '../../../../../src/screens/developer/flow';

afterEach(() => setLanguage('en'));

const OWN_BODY = '# Code review\n\nRead the diff, then list every missing test and every unclear name.\n';

/** A written free draft with nothing left to fix. */
function ready(change: Partial<SkillDraft> = {}, source: 'write' | 'github' = 'write'): SkillDraft {
  let draft = new_draft(source, 1000);
  draft = update_draft(draft, { title: 'Code review', summary: 'Reviews a pull request against a checklist.', repo: 'ada/code-review' }, true, 1000);
  draft = update_draft(draft, { skill: replace_body(draft, OWN_BODY) }, false, 1000);
  return { ...draft, ...change };
}

const shape = (problems: readonly FlowProblem[]) => problems.map(({ id, step, field, advanced }) => ({ id, step, field, advanced }));
const messages = (problems: readonly FlowProblem[]) => problems.map((problem) => problem.message);
const file = (path: string, content = 'text') => ({ id: path || 'empty', path, content });

describe('fix_list of a written draft', () => {
  it('is empty for a ready draft', () => {
    expect(fix_list(ready())).toEqual([]);
  });

  it.each<[string, Partial<SkillDraft>, string]>([
    ['empty title', { title: '  ' }, 'Give your skill a name.'],
    ['short title', { title: 'ab' }, 'Make the name at least 3 characters long.'],
    ['long title', { title: 'x'.repeat(61) }, 'Shorten the name to 60 characters or fewer (it has 61).'],
    ['empty summary', { summary: '' }, 'Say what it does in one sentence.'],
    ['short summary', { summary: 'Too short' }, 'Add a little more to the description (at least 10 characters).'],
    ['long summary', { summary: 'y'.repeat(201) }, 'Shorten the description to 200 characters or fewer (it has 201).'],
    ['no agents', { agents: [] }, 'Choose at least one agent it works with.'],
    ['slug from a name without letters', { title: '!!! ???', slug: '' }, 'Use at least 3 letters or numbers in the name.'],
    ['edited slug', { slug: 'bad--slug', slugEdited: true }, 'The short name under Advanced needs fixing: No dash at the start, the end or twice in a row.'],
    ['short body', { skill: '---\nname: code-review\ndescription: "Reviews a pull request against a checklist."\n---\n\nToo short.' }, 'Write a few lines of instructions (at least 40 characters).'],
    ['no header', { skill: OWN_BODY }, 'The file’s header is missing. Open Advanced and choose “Rebuild header”.'],
    ['repo not typed', { repo: '' }, 'Paste the link to your public GitHub repository.'],
    ['repo typed wrong', { repo: 'not a repo' }, 'That doesn’t look like a GitHub repository. It should look like github.com/owner/name.'],
    ['paid with a bad price', { pricing: 'paid', price: 35 }, 'Choose a price from 10 to 100 credits, in steps of 10.'],
  ])('%s', (_, change, message) => {
    expect(messages(fix_list(ready(change)))).toEqual([message]);
  });

  it('places each problem on its step and field', () => {
    const draft = ready({ title: '', summary: '', agents: [], skill: OWN_BODY, repo: '', files: [file('a b.md')] });
    // The header check waits for the title and summary; the slug waits for the title.
    expect(shape(fix_list(draft))).toEqual([
      { id: 'title', step: 1, field: 'dv-title', advanced: false },
      { id: 'summary', step: 1, field: 'dv-summary', advanced: false },
      { id: 'agents', step: 1, field: 'dv-agents', advanced: false },
      { id: 'files', step: 2, field: 'dv-files', advanced: false },
      { id: 'repo', step: 3, field: 'dv-repo', advanced: false },
    ]);
  });

  it('puts an edited slug under Advanced and the header on the whole-file editor', () => {
    const problems = fix_list(ready({ slug: 'ab', slugEdited: true, skill: OWN_BODY }));
    expect(shape(problems)).toEqual([
      { id: 'slug', step: 1, field: 'dv-slug', advanced: true },
      { id: 'frontmatter', step: 2, field: 'dv-skill-raw', advanced: true },
    ]);
  });

  it('asks to replace an untouched example in either language, and no price or repo swap for paid drafts', () => {
    for (const language of ['en', 'tr'] as const) {
      const base = ready();
      const draft = { ...base, pricing: 'paid' as const, repo: '', skill: replace_body(base, template_text('checklist', language, base.title)) };
      expect(shape(fix_list(draft))).toEqual([{ id: 'template', step: 2, field: 'dv-skill', advanced: false }]);
      expect(messages(fix_list(draft))).toEqual(['Replace the example text with your own instructions.']);
    }
  });

  it.each<[string, SkillDraft['files'], string]>([
    ['a file without a name', [file('')], 'One of your files has no name.'],
    ['a bad name', [file('ok.md'), file('../up.md')], 'The file name “../up.md” can’t be used. Use letters, numbers, dots, dashes and “/” for folders.'],
    ['a repeated name', [file('a.md'), { ...file('a.md'), id: 'second' }], 'Two files are called “a.md”. Rename one of them.'],
    ['a big file', [file('big.md', 'x'.repeat(100_001))], '“big.md” is larger than 100 KB. Shorten it or split it into two files.'],
    ['too many files', Array.from({ length: 41 }, (_, at) => file(`f${at}.md`)), 'A skill can have up to 40 files. Remove 2 files.'],
    ['one file too many', Array.from({ length: 40 }, (_, at) => file(`f${at}.md`)), 'A skill can have up to 40 files. Remove 1 file.'],
    ['too much together', Array.from({ length: 5 }, (_, at) => file(`f${at}.md`, 'x'.repeat(90_000))), 'All files together must stay under 400 KB (now 450.6 KB).'],
  ])('files: %s', (_, files, message) => {
    const problems = fix_list(ready({ files }));
    expect(problems.filter((problem) => problem.id === 'files').map((problem) => problem.message)).toEqual([message]);
  });

  it('checks the bad name before the size, and SKILL.md counts as a big file', () => {
    expect(messages(fix_list(ready({ files: [file('x y'), file('big.md', 'x'.repeat(100_001))] })))[0]).toContain('“x y”');
    const big = ready();
    expect(messages(fix_list({ ...big, skill: `${big.skill}${'z'.repeat(100_001)}` }))).toEqual([
      '“SKILL.md” is larger than 100 KB. Shorten it or split it into two files.',
    ]);
  });

  it('places a secret on the instructions when SKILL.md holds the first finding, else on the files', () => {
    const key = `AKIA${'A'.repeat(16)}`;
    const inSkill = ready();
    const onSkill = fix_list({ ...inSkill, skill: `${inSkill.skill}\n${key}\n`, files: [file('keys.txt', key)] });
    expect(shape(onSkill)).toEqual([{ id: 'secrets', step: 2, field: 'dv-skill', advanced: false }]);
    expect(onSkill[0]?.message).toBe(
      'Remove what looks like a private key or password before publishing (AWS access key · SKILL.md, AWS access key · keys.txt).',
    );
    expect(shape(fix_list(ready({ files: [file('keys.txt', key)] })))).toEqual([{ id: 'secrets', step: 2, field: 'dv-files', advanced: false }]);
  });

  it('speaks Turkish', () => {
    setLanguage('tr');
    expect(messages(fix_list(ready({ title: '' })))).toEqual(['Skill’ine bir ad ver.']);
  });
});

describe('fix_list of a GitHub draft', () => {
  it('asks only for the shared fields and the repository on step 2, even when marked paid', () => {
    const draft = ready({ title: '', skill: '', files: [file('../x')], pricing: 'paid', price: 7, repo: 'github.com' }, 'github');
    expect(shape(fix_list(draft))).toEqual([
      { id: 'title', step: 1, field: 'dv-title', advanced: false },
      { id: 'repo', step: 2, field: 'dv-repo', advanced: false },
    ]);
  });

  it('is ready with a name, a sentence, agents and a repository link', () => {
    expect(fix_list(ready({ skill: '', repo: 'https://github.com/ada/code-review' }, 'github'))).toEqual([]);
  });
});

describe('site problems over the local list', () => {
  const site = (field: FlowProblem['field'], step: FlowStep): FlowProblem => ({ id: `site-${field}`, step, field, message: `site says ${field}`, advanced: false });

  it('replace the local problem of their field and lead within their step', () => {
    const draft = ready({ title: '', summary: '', repo: '' });
    const problems = fix_list(draft, [site('dv-repo', 3), site('dv-summary', 1)]);
    expect(problems.map((problem) => problem.id)).toEqual(['site-dv-summary', 'title', 'site-dv-repo']);
  });

  it('show on their field at once; local ones only once their step was attempted', () => {
    const problems = fix_list(ready({ title: '', repo: '' }), [site('dv-repo', 3)]);
    expect(field_problem(problems, 'dv-title', new Set())).toBeNull();
    expect(field_problem(problems, 'dv-title', new Set([1]))?.id).toBe('title');
    expect(field_problem(problems, 'dv-repo', new Set())?.id).toBe('site-dv-repo');
  });
});
