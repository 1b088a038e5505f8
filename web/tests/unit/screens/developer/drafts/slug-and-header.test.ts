import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import {
  build_frontmatter,
  duplicate_draft,
  new_draft,
  normalize_tag,
  read_frontmatter,
  replace_body,
  slug_from_title,
  slug_problem,
  split_skill,
  sync_frontmatter,
  template_text,
  update_draft,
  type SkillDraft,
} from '../../../../../src/screens/developer/drafts';

afterEach(() => setLanguage('en'));

const NOW = 1_700_000_000_000;

describe('slug_from_title', () => {
  it.each([
    ['Turkish capitals and cedillas', 'Çok Güzel İş', 'cok-guzel-is'],
    ['dotted and dotless i', 'Işık ıslak İnce', 'isik-islak-ince'],
    ['capital I by the Turkish rule', 'IRMAK', 'irmak'],
    ['runs of blanks, "_" and "-"', '  a _-_  b--c  ', 'a-b-c'],
    ['punctuation only', '!!! ??? …', ''],
    ['a cut that ends on a dash', `${'a'.repeat(39)} b`, 'a'.repeat(39)],
    ['ligatures through NFKD', 'ﬁle ②', 'file-2'],
  ])('%s', (_name, title, slug) => {
    expect(slug_from_title(title)).toBe(slug);
  });

  it('cuts a title of 50 letters to 40', () => {
    expect(slug_from_title('x'.repeat(50))).toBe('x'.repeat(40));
  });
});

describe('slug_problem', () => {
  it.each([
    ['', 'Required.'],
    ['ab', 'At least 3 characters.'],
    ['a'.repeat(41), 'At most 40 characters.'],
    ['Abc', 'Lowercase letters, digits and dashes only.'],
    ['ab_c', 'Lowercase letters, digits and dashes only.'],
    ['-abc', 'No dash at the start, the end or twice in a row.'],
    ['abc-', 'No dash at the start, the end or twice in a row.'],
    ['ab--c', 'No dash at the start, the end or twice in a row.'],
    ['code-review-2', ''],
  ])('%j → %j', (slug, problem) => {
    expect(slug_problem(slug)).toBe(problem);
  });

  it('reports the slug of a punctuation title as required, in Turkish too', () => {
    setLanguage('tr');
    expect(slug_problem(slug_from_title('?!'))).toBe('Gerekli.');
  });
});

it.each([
  ['  Kod İnceleme ', 'kod-inceleme'],
  ['ISPARTA', 'ısparta'],
  ['a   b', 'a-b'],
  ['x'.repeat(30), 'x'.repeat(24)],
])('normalize_tag(%j)', (text, tag) => {
  expect(normalize_tag(text)).toBe(tag);
});

const fields = (change: Partial<SkillDraft> = {}) => ({ ...new_draft('write', NOW), ...change });

describe('build_frontmatter', () => {
  it('writes no tags or agents lines when there are none and puts a multi-line summary on one line', () => {
    expect(build_frontmatter(fields({ slug: '', summary: ' Checks  the\ncode "well" ', agents: [] }))).toBe(
      '---\nname: my-skill\ndescription: "Checks the code \\"well\\""\nmetadata:\n  category: diger\n---',
    );
  });

  it('writes tags and agents as JSON strings after the category, extra lines after the description', () => {
    expect(build_frontmatter(fields({ slug: 'lint', summary: 's', category: 'kod', tags: ['a', 'b'], agents: ['claude', 'zed'] }), ['license: MIT'])).toBe(
      '---\nname: lint\ndescription: "s"\nlicense: MIT\nmetadata:\n  category: kod\n  tags: "a, b"\n  agents: "claude, zed"\n---',
    );
  });
});

describe('split_skill, sync_frontmatter and replace_body', () => {
  it.each([
    ['LF', '---\nname: a\n---\n\n# Body\n', '---\nname: a\n---', '\n# Body\n'],
    ['CRLF', '---\r\nname: a\r\n---\r\n# Body', '---\r\nname: a\r\n---', '# Body'],
    ['blanks after the closing line', '---\nname: a\n--- \t\nbody', '---\nname: a\n--- \t', 'body'],
    ['a block at the end of the text', '---\nname: a\n---', '---\nname: a\n---', ''],
    ['an empty block', '---\n---\nbody', '---\n---', 'body'],
    ['no block', '# Body\n---\nx\n---\n', '', '# Body\n---\nx\n---\n'],
    ['a block not at the start', '\n---\nname: a\n---\n', '', '\n---\nname: a\n---\n'],
    ['an unclosed block', '---\nname: a\n', '', '---\nname: a\n'],
  ])('splits %s', (_name, skill, head, body) => {
    expect(split_skill(skill)).toEqual({ head, body });
  });

  it('keeps the developer\'s own entries, continued lines included, and rebuilds the rest', () => {
    const draft = fields({ slug: 'lint', summary: 'Lints code.', agents: ['claude'] });
    const skill = '---\r\nname: old\r\nlicense: MIT\r\nallowed-tools:\r\n  - bash\r\ndescription: "old"\r\nmetadata:\r\n  category: veri\r\n---\r\n\r\n\r\n# Lint\r\n';
    expect(sync_frontmatter(skill, draft)).toBe(
      '---\nname: lint\ndescription: "Lints code."\nlicense: MIT\nallowed-tools:\n  - bash\nmetadata:\n  category: diger\n  agents: "claude"\n---\n\n# Lint\r\n',
    );
  });

  it('puts a header in front of a text that has none', () => {
    const draft = fields({ slug: 'lint', summary: 'x', agents: [] });
    expect(sync_frontmatter('\n\n# Lint', draft)).toBe(`${build_frontmatter(draft)}\n\n# Lint`);
    expect(replace_body({ ...draft, skill: 'no header' }, '\n# New')).toBe(`${build_frontmatter(draft)}\n\n# New`);
  });

  it('replace_body keeps the header as it stands', () => {
    const draft = fields({ skill: '---\nname: mine\n---\n\nold' });
    expect(replace_body(draft, '\nnew')).toBe('---\nname: mine\n---\n\nnew');
    expect(split_skill(replace_body(draft, '\nnew')).body).toBe('\nnew');
  });
});

describe('read_frontmatter', () => {
  it.each([
    ['plain values', '---\nname:  lint \ndescription: Lints code\n---', 'lint', 'Lints code'],
    ['quoted values', "---\nname: 'lint'\ndescription: \"A \\\"b\\\" c\"\n---", 'lint', 'A "b" c'],
    ['a folded value continued on indented lines', '---\nname: lint\ndescription: >-\n  Lints\n  code\n---', 'lint', 'Lints code'],
    ['a value that is not a JSON string', '---\nname: lint\ndescription: bad \\q escape\n---', 'lint', 'bad \\q escape'],
    ['a block marker only', '---\nname: |\ndescription: >\n---', '', ''],
    ['no block', 'name: lint', '', ''],
  ])('%s', (_name, skill, name, description) => {
    expect(read_frontmatter(skill)).toEqual({ name, description });
  });

  it('reads back what build_frontmatter writes', () => {
    const draft = fields({ slug: 'lint', summary: 'Tabs\tand "quotes" \\ stay.' });
    expect(read_frontmatter(build_frontmatter(draft))).toEqual({ name: 'lint', description: 'Tabs and "quotes" \\ stay.' });
  });
});

describe('new_draft, update_draft and duplicate_draft', () => {
  it('starts with the header and the steps template in the interface language', () => {
    setLanguage('tr');
    const draft = new_draft('github', NOW);
    expect(draft.source).toBe('github');
    expect(draft.skill).toBe(`${build_frontmatter(draft)}\n\n${template_text('steps', 'tr', '')}`);
  });

  it('makes the slug and the placeholder heading follow the title until the slug is edited', () => {
    const draft = update_draft(new_draft('write', NOW), { title: 'Çok Güzel İş' }, true, NOW + 5);
    expect(draft).toMatchObject({ slug: 'cok-guzel-is', updatedAt: NOW + 5 });
    expect(split_skill(draft.skill).body).toMatch(/^\n# Çok Güzel İş\n\n## When to use/);
    expect(read_frontmatter(draft.skill).name).toBe('cok-guzel-is');

    const renamed = update_draft(draft, { title: ' Code review ' }, false, NOW + 6);
    expect(renamed.slug).toBe('code-review');
    expect(split_skill(renamed.skill).body).toMatch(/^\n# Code review\n/);

    const edited = update_draft(renamed, { slug: 'mine', slugEdited: true }, false, NOW + 7);
    const later = update_draft(edited, { title: 'Another' }, false, NOW + 8);
    expect(later.slug).toBe('mine');
    expect(split_skill(later.skill).body).toMatch(/^\n# Another\n/);
    expect(update_draft(later, { title: '' }, false, NOW).skill).toContain('\n# Your skill\n');
  });

  it('leaves a heading the developer wrote and never looks past the first one', () => {
    const base = fields({ title: 'Lint', skill: '---\nname: lint\n---\n\n# My own words\n\n# Lint\n' });
    expect(update_draft(base, { title: 'Linter' }, false, NOW).skill).toBe(base.skill);
    const placeholder = fields({ title: 'Lint', skill: '---\nname: lint\n---\n\n## Skill adın\n# Skill adın\n# Lint\n' });
    expect(update_draft(placeholder, { title: 'Linter' }, false, NOW).skill).toBe('---\nname: lint\n---\n\n## Skill adın\n# Linter\n# Lint\n');
  });

  it('copies a draft under a new id, never sent, with new file ids and a slug from the new title', () => {
    const draft = fields({
      title: 'x'.repeat(58), slug: 'old', submittedAt: NOW, productId: 'p1', files: [{ id: 'f1', path: 'a.md', content: 'a' }],
    });
    const copy = duplicate_draft(draft, NOW + 9);
    expect(copy.id).not.toBe(draft.id);
    expect(copy.title).toBe(`${'x'.repeat(58)} c`);
    expect(copy).toMatchObject({ slug: 'x'.repeat(40), submittedAt: null, productId: null, createdAt: NOW + 9, updatedAt: NOW + 9 });
    expect(copy.files[0]).toMatchObject({ path: 'a.md', content: 'a' });
    expect(copy.files[0]?.id).not.toBe('f1');
    expect(read_frontmatter(copy.skill).name).toBe(copy.slug);

    setLanguage('tr');
    expect(duplicate_draft(fields({ title: 'Kod', slug: 'own', slugEdited: true }), NOW)).toMatchObject({ title: 'Kod kopya', slug: 'own' });
    expect(duplicate_draft(fields({ title: 'Kod İnceleme', slug: 'old' }), NOW).slug).toBe('kod-inceleme-kopya');
    expect(duplicate_draft(fields({ title: '' }), NOW).title).toBe('');
  });
});
