import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import {
  check_extra_file_path,
  draft_readiness,
  estimate_earnings,
  kb_text,
  new_draft,
  repo_from_text,
  scan_draft_secrets,
  update_draft,
  type SkillDraft,
} from '../../../../../src/screens/developer/drafts';

afterEach(() => setLanguage('en'));

const CHARSET = 'Use letters, digits, “.”, “-”, “_” and “/” only.';
const RESERVED = 'Reserved or dotted name.';

describe('check_extra_file_path', () => {
  it.each([
    ['', 'Path is empty.'],
    ['   ', 'Path is empty.'],
    ['examples/a.md', ''],
    [' notes.md ', ''],
    ['a//b.md', CHARSET],
    ['/abs.md', CHARSET],
    ['dir/', CHARSET],
    ['with space.md', CHARSET],
    ['ünicode.md', CHARSET],
    ['a\\b.md', CHARSET],
    [`${'a'.repeat(158)}.md`, CHARSET],
    [`${'a'.repeat(157)}.md`, ''],
    ['../up.md', RESERVED],
    ['a/./b', RESERVED],
    ['trailing.', RESERVED],
    ['NUL.txt', RESERVED],
    ['docs/Com1', RESERVED],
    ['lpt9.log', RESERVED],
    ['com10', ''],
    ['com0.txt', ''],
    ['console.md', ''],
    ['SKILL.md', 'SKILL.md is the Instructions editor.'],
    ['skill.md', 'SKILL.md is the Instructions editor.'],
    ['docs/SKILL.md', ''],
  ])('%j → %j', (path, message) => {
    expect(check_extra_file_path(path)).toBe(message);
  });
});

// Token-shaped texts are put together here so that no whole token sits in the source.
const word = (length: number, letters = 'A1') => letters.repeat(length).slice(0, length);
const SECRETS = {
  key: ['-----BEGIN OPENSSH PRIVATE KEY-----', '-----BEGIN PUBLIC KEY-----'],
  aws: [`id=AKIA${word(16)} `, `id=AKIA${word(15)} `],
  github: [`ghp_${word(36, 'aB3')}`, `ghx_${word(36, 'aB3')}`],
  githubFine: [`github_pat_${word(60, 'a_1')}`, `github_pat_${word(59, 'a_1')}`],
  ai: [`sk-proj-${word(32, 'a-Z_')}`, `sk-${word(31, 'aZ')}`],
  slack: [`xoxb-${word(20, '12-')}`, `xoxb-${word(19, '12-')}`],
  rtl: ['safe\u202Etxt', 'safe\u202Ftxt'],
  isolate: ['a\u2067b', 'a\u2065b'],
  tag: ['a\u{E0041}b', 'a\u{E0080}b'],
} as const;

describe('scan_draft_secrets', () => {
  it.each([
    ['a private key line', SECRETS.key, 'Private key'],
    ['an AWS access key id', SECRETS.aws, 'AWS access key'],
    ['a classic GitHub token', SECRETS.github, 'GitHub token'],
    ['a fine-grained GitHub token', SECRETS.githubFine, 'GitHub token'],
    ['an AI provider key', SECRETS.ai, 'AI API key'],
    ['a Slack token', SECRETS.slack, 'Slack token'],
    ['a direction override', SECRETS.rtl, 'Invisible direction or tag character'],
    ['a direction isolate', SECRETS.isolate, 'Invisible direction or tag character'],
    ['a tag character', SECRETS.tag, 'Invisible direction or tag character'],
  ])('finds %s and passes its near miss', (_name, [hit, miss], label) => {
    expect(scan_draft_secrets([{ path: 'notes.md', content: `before ${hit} after` }])).toEqual([`${label} · notes.md`]);
    expect(scan_draft_secrets([{ path: 'notes.md', content: `before ${miss} after` }])).toEqual([]);
  });

  it('goes form by form, SKILL.md first in each, naming an empty path "?"', () => {
    const files = [
      { path: 'SKILL.md', content: `${SECRETS.slack[0]}\n${SECRETS.aws[0]}` },
      { path: '', content: SECRETS.key[0] },
      { path: 'b.md', content: SECRETS.aws[0] },
    ];
    expect(scan_draft_secrets(files)).toEqual(['Private key · ?', 'AWS access key · SKILL.md', 'AWS access key · b.md', 'Slack token · SKILL.md']);
    setLanguage('tr');
    expect(scan_draft_secrets(files.slice(1, 2))).toEqual(['Özel anahtar · ?']);
  });
});

const NOW = 1_700_000_000_000;
const BODY = '# Lint\n\nRead every changed file and list the problems you find.\n';

function ready_draft(change: Partial<SkillDraft> = {}): SkillDraft {
  const draft = update_draft(new_draft('write', NOW), { title: 'Code lint', summary: 'Lints the changed code.', repo: 'owner/lint' }, true, NOW);
  const skill = draft.skill.replace(/\n\n[\s\S]*$/, `\n\n${BODY}`);
  return { ...draft, skill, ...change };
}

const failing = (draft: SkillDraft) => draft_readiness(draft).filter((item) => !item.ok).map((item) => item.id);
const item_of = (draft: SkillDraft, id: string) => draft_readiness(draft).find((item) => item.id === id);

describe('draft_readiness', () => {
  it('lists the eleven checks in order with their fields; price only for paid, repo only for free', () => {
    const free = draft_readiness(ready_draft());
    expect(free.map((item) => [item.id, item.field, item.ok])).toEqual([
      ['title', 'dv-title', true],
      ['slug', 'dv-slug', true],
      ['summary', 'dv-summary', true],
      ['agents', 'dv-agents', true],
      ['frontmatter', 'dv-skill', true],
      ['fm-match', 'dv-skill', true],
      ['body', 'dv-skill', true],
      ['files', 'dv-files', true],
      ['secrets', 'dv-skill', true],
      ['repo', 'dv-repo', true],
    ]);
    expect(free.filter((item) => item.warning).map((item) => item.id)).toEqual(['fm-match']);
    expect(draft_readiness(ready_draft({ pricing: 'paid' })).at(-1)).toMatchObject({ id: 'price', field: 'dv-price', ok: true });
    expect(draft_readiness(ready_draft({ pricing: 'paid', source: 'github' })).at(-1)?.id).toBe('repo');
  });

  it.each([
    ['a title of 2', { title: ' ab ' }, ['title'], 'title', '3–60 characters (now 2).'],
    ['a title of 61', { title: 'x'.repeat(61) }, ['title'], 'title', '3–60 characters (now 61).'],
    ['a bad slug', { slug: 'Bad' }, ['slug', 'fm-match'], 'slug', 'Lowercase letters, digits and single dashes, 3–40 characters.'],
    ['a summary of 9', { summary: 'x'.repeat(9) }, ['summary', 'fm-match'], 'summary', '10–200 characters, one sentence (now 9).'],
    ['no agents', { agents: [] }, ['agents'], 'agents', 'Pick at least one agent.'],
    ['no header', { skill: BODY }, ['frontmatter', 'fm-match'], 'frontmatter', 'Starts with a --- block that has name and description.'],
    ['a short body', { skill: '---\nname: code-lint\ndescription: "Lints the changed code."\n---\n\n  short  ' }, ['body'], 'body',
      'SKILL.md has real instructions below the frontmatter (40+ characters).'],
    ['a secret', { files: [{ id: 'f', path: 'k.pem', content: SECRETS.key[0] }] }, ['secrets'], 'secrets', 'Private key · k.pem'],
    ['a paid price of 35', { pricing: 'paid', price: 35 }, ['price'], 'price', '10–100 credits in steps of 10.'],
    ['a paid price of 110', { pricing: 'paid', price: 110 }, ['price'], 'price', '10–100 credits in steps of 10.'],
    ['a free draft without a repository', { repo: 'not a repo' }, ['repo'], 'repo', null],
  ] as const)('fails on %s', (_name, change, ids, id, text) => {
    const draft = ready_draft(change as Partial<SkillDraft>);
    expect(failing(draft)).toEqual(ids);
    if (text !== null) expect(item_of(draft, id)?.text).toBe(text);
  });

  it('counts the edge of the body, the header reading and the summary on one line', () => {
    const head = '---\nname: code-lint\ndescription: "Lints the changed code."\n---\n';
    expect(failing(ready_draft({ skill: `${head}${'x'.repeat(40)}` }))).toEqual([]);
    expect(failing(ready_draft({ skill: `${head}${'x'.repeat(39)}` }))).toEqual(['body']);
    expect(failing(ready_draft({ summary: ' Lints  the\nchanged code. ' }))).toEqual([]);
  });

  const extra = (count: number, content = 'x') => Array.from({ length: count }, (_, at) => ({ id: `f${at}`, path: `f${at}.md`, content }));

  it.each([
    ['39 extra files', extra(39), true, /^40\/40 files, /],
    ['40 extra files', extra(40), false, /^41\/40 files, /],
    ['a bad path', [{ id: 'a', path: 'ok.md', content: '' }, { id: 'b', path: ' NUL.txt ', content: '' }], false, /^NUL\.txt: Reserved or dotted name\.$/],
    ['an empty path', [{ id: 'a', path: '  ', content: '' }], false, /^\?: Path is empty\.$/],
    ['a path twice', [{ id: 'a', path: 'a.md', content: '' }, { id: 'b', path: ' a.md', content: '' }], false, /^“a\.md” appears twice\.$/],
    ['a file of 100,001 bytes', [{ id: 'a', path: 'big.md', content: 'é'.repeat(50_000) + 'x' }], false, /^big\.md is over 100 KB\.$/],
    ['a file of 100,000 bytes', [{ id: 'a', path: 'big.md', content: 'é'.repeat(50_000) }], true, /^2\/40 files, 101 KB of 400 KB\.$/],
    ['400,000 bytes in all', [...extra(3, 'x'.repeat(100_000)), { id: 'l', path: 'l.md', content: 'x'.repeat(99_000) }], true,
      /^5\/40 files, 400 KB of 400 KB\.$/],
    ['400,001 bytes in all', [...extra(3, 'x'.repeat(100_000)), { id: 'l', path: 'l.md', content: 'x'.repeat(99_001) }], false,
      /^5\/40 files, 400 KB of 400 KB\.$/],
  ])('files: %s', (_name, files, ok, text) => {
    // SKILL.md of exactly 1,000 bytes, so the totals are known.
    const item = item_of(ready_draft({ files, skill: 'x'.repeat(1_000) }), 'files');
    expect(item?.ok).toBe(ok);
    expect(item?.text).toMatch(text);
  });

  it('writes sizes in kilobytes of 1,000 bytes in the interface language', () => {
    expect(kb_text(12_345)).toBe('12.3 KB');
    expect(kb_text(400_000)).toBe('400 KB');
    setLanguage('tr');
    expect(kb_text(1_250)).toBe('1,3 KB');
    expect(item_of(ready_draft({ skill: 'ş'.repeat(600) }), 'files')?.text).toBe('1/40 dosya, 400 KB’ın 1,2 KB’ı.');
  });
});

describe('estimate_earnings', () => {
  it.each([
    [30, 10, { net: 30, fee: 0, monthly: 300, dollarsPerSale: 0.6, dollarsPerMonth: 6, monthsToPayout: 9 }],
    [100, 1, { net: 99, fee: 1, monthly: 99, dollarsPerSale: 1.98, dollarsPerMonth: 1.98, monthsToPayout: 26 }],
    [70, 0, { net: 69, fee: 1, monthly: 0, dollarsPerSale: 1.38, dollarsPerMonth: 0, monthsToPayout: null }],
    [10, 250, { net: 10, fee: 0, monthly: 2_500, dollarsPerSale: 0.2, dollarsPerMonth: 50, monthsToPayout: 1 }],
  ])('price %i with %i sales a month', (price, sales, estimate) => {
    expect(estimate_earnings(price, sales)).toEqual(estimate);
  });
});

describe('repo_from_text', () => {
  it.each([
    ['  https://github.com/Owner/Name.git/  ', 'owner/name'],
    ['owner/name', 'owner/name'],
    ['owner/x.git', 'owner/x'],
    ['owner/x.git/', 'owner/x'],
    ['owner/x.GIT', 'owner/x.git'],
    ['owner/x/.git', null],
    ['owner/.git', null],
    ['owner/name//', null],
    ['owner/name/tree/main', null],
    ['github.com/owner/name', null],
    ['http://github.com/owner/name', null],
    ['HTTPS://github.com/owner/name', null],
    ['https://github.com/', null],
    ['https://github.com//', null],
    [`${'o'.repeat(39)}/n`, `${'o'.repeat(39)}/n`],
    [`${'o'.repeat(40)}/n`, null],
    [`o/${'n'.repeat(100)}`, `o/${'n'.repeat(100)}`],
    [`o/${'n'.repeat(101)}`, null],
    ['owner/na me', null],
  ])('%j → %j', (text, repo) => {
    expect(repo_from_text(text)).toBe(repo);
  });
});
