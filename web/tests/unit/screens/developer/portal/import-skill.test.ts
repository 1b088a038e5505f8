import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import { ALL_AGENT_IDS, DEFAULT_CATEGORY } from '../../../../../src/screens/developer/drafts';
import { header_list, header_value, read_import_header } from '../../../../../src/screens/developer/portal/import-header';
import { import_message, import_skill, import_title, read_picked, type PickedFile } from '../../../../../src/screens/developer/portal/import-skill';

afterEach(() => setLanguage('en'));

const SKILL = '---\nname: code-review\ndescription: Reviews   code\n  carefully.\n---\n\n# Code review\n\nDo it.\n';
const file = (path: string, content = 'text'): PickedFile => ({ path, content });

function imported(files: PickedFile[]) {
  const result = import_skill(files, 1000);
  if (!result.ok) throw new Error(result.message);
  return result;
}

describe('import_skill: which files', () => {
  it('takes the SKILL.md nearest the top and counts the other as left out', () => {
    const result = imported([file('pack/deep/SKILL.md', '# Deep'), file('pack/skill.md', SKILL), file('pack/notes.md')]);
    expect(result.draft.skill).toContain('# Code review');
    expect(result.draft.files.map((f) => f.path)).toEqual(['notes.md']);
    expect(result.leftOut).toBe(1);
  });

  it('makes one .txt file without a SKILL.md the instructions', () => {
    const result = imported([file('howto.txt', '# How to\n\nSteps.')]);
    expect(result.draft.title).toBe('How to');
    expect(result.draft.skill).toContain('Steps.');
  });

  it.each<[string, PickedFile[]]>([
    ['a dot folder', [file('s/.git/config')]],
    ['a dot file', [file('s/.env')]],
    ['an image by its name', [file('s/logo.PNG')]],
    ['a font', [file('s/font.woff2')]],
    ['NUL content (a large or unreadable file)', [file('s/data.csv', '\0')]],
    ['a file outside the main folder', [file('readme.md')]],
  ])('leaves out and counts %s', (_name, extra) => {
    const result = imported([file('s/SKILL.md', SKILL), ...extra]);
    expect([result.draft.files.length, result.leftOut]).toEqual([0, 1]);
  });

  it('turns back slashes into slashes and drops leading ones', () => {
    const result = imported([file('\\s\\SKILL.md', SKILL), file('s\\ref\\a.md')]);
    expect(result.draft.files.map((f) => f.path)).toEqual(['ref/a.md']);
  });

  it.each<[string, PickedFile[], string]>([
    ['nothing with a path', [file('')], 'Nothing could be read from what you chose.'],
    ['no SKILL.md and two text files', [file('a.md'), file('b.txt')], 'No SKILL.md file was found there. Choose the file itself or the folder that holds it.'],
    ['no SKILL.md and no text file', [file('a.json')], 'No SKILL.md file was found there. Choose the file itself or the folder that holds it.'],
  ])('refuses %s', (_name, files, message) => {
    expect(import_skill(files)).toEqual({ ok: false, message });
  });
});

describe('import_skill: the draft', () => {
  it('reads the header into the draft and rewrites it', () => {
    const text = '---\r\nname: "code-review"\r\ndescription: \'Reviews   code\'\r\nlicense: MIT\r\nmetadata:\r\n  category: kodlama\r\n  tags: [Review, "Code Quality", review, ""]\r\n  agents: [claude, nobody]\r\n---\r\n\r\n# Code review\r\n';
    const { draft } = imported([file('SKILL.md', text)]);
    expect(draft.title).toBe('Code review');
    expect(draft.summary).toBe('Reviews code');
    expect(draft.tags).toEqual(['review', 'code-quality']);
    expect(draft.agents).toEqual(['claude']);
    expect(draft.skill).not.toContain('\r');
    expect(draft.skill).toContain('license: MIT');
  });

  it('falls back to the default category and all agents', () => {
    const { draft } = imported([file('SKILL.md', '---\nmetadata:\n  category: nope\n  agents: [nobody]\n---\n# T i t\n')]);
    expect([draft.category, draft.agents]).toEqual([DEFAULT_CATEGORY, [...ALL_AGENT_IDS]]);
  });

  it('keeps the name as the short name when the title gives another', () => {
    const { draft } = imported([file('SKILL.md', '---\nname: cr-tool\n---\n# Code review\n')]);
    expect([draft.slug, draft.slugEdited]).toEqual(['cr-tool', true]);
    const same = imported([file('SKILL.md', '---\nname: code-review\n---\n# Code review\n')]).draft;
    expect([same.slug, same.slugEdited]).toEqual(['code-review', false]);
  });
});

describe('import_title', () => {
  const sixty = 'x'.repeat(60);
  it.each([
    [`# ${sixty}\n`, 'name', sixty],
    [`# ${sixty}y\n`, 'my-skill', 'My skill'],
    ['no heading\n', 'code__review--tool', 'Code review tool'],
    ['---\nname: a\n---\n# Below\n', 'a', 'Below'],
    ['#NoSpace\n', 'named', 'Named'],
    ['', '-', ''],
  ])('%j with name %j', (text, name, title) => {
    expect(import_title(text, name)).toBe(title);
  });
});

describe('header reading', () => {
  it.each([
    ['"a \\"b\\" \\u00e7"', 'a "b" ç'],
    ["'single'", 'single'],
    ['  plain  ', 'plain'],
    ['"broken \\q"', 'broken \\q'],
  ])('value %s', (raw, value) => expect(header_value(raw)).toBe(value));

  it.each([
    ['[a, "b", \'c\', , ]', ['a', 'b', 'c']],
    ['a, b', ['a', 'b']],
    ['[]', []],
  ])('list %s', (raw, list) => expect(header_list(raw)).toEqual(list));

  it('reads metadata keys only under a metadata line without a value', () => {
    const header = read_import_header('---\nmetadata: inline\n  tags: [x]\nother:\n  tags: [y]\n---\n');
    expect(header.tags).toEqual([]);
    expect(read_import_header('# no header\nname: x\n').name).toBe('');
  });
});

describe('read_picked', () => {
  const named = (name: string, content: BlobPart, relative = '') => {
    const made = new File([content], name);
    Object.defineProperty(made, 'webkitRelativePath', { value: relative });
    return made;
  };

  it('skips dot folders, marks files over 1,000,000 bytes as not text and looks at 200 files only', async () => {
    const big = named('big.md', 'x'.repeat(1_000_001), 's/big.md');
    const edge = named('edge.md', 'y'.repeat(1_000_000), 's/edge.md');
    const hidden = named('config', 'secret', 's/.git/config');
    const many = Array.from({ length: 250 }, (_, n) => named(`f${n}.md`, 'z', `s/f${n}.md`));
    const read = await read_picked([big, edge, hidden, ...many]);
    expect(read.length).toBe(199);
    expect(read[0]).toEqual({ path: 's/big.md', content: '\0' });
    expect(read[1]?.content.length).toBe(1_000_000);
    expect(read.some((picked) => picked.path.includes('.git'))).toBe(false);
  });

  it('uses the name of a file chosen on its own', async () => {
    expect(await read_picked([named('SKILL.md', '# A')])).toEqual([{ path: 'SKILL.md', content: '# A' }]);
  });
});

describe('import_message', () => {
  it.each([
    [0, 'Imported. Check the details, then continue.'],
    [1, 'Imported. 1 file was left out (hidden, not text, or a second SKILL.md).'],
    [1200, 'Imported. 1,200 files were left out (hidden, not text, or a second SKILL.md).'],
  ])('%d left out', (count, text) => expect(import_message(count)).toBe(text));
});
