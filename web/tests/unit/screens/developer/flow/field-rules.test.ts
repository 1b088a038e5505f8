import { describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import { ALL_AGENT_IDS } from '../../../../../src/screens/developer/drafts';
import {
  add_tags,
  choose_all_agents,
  choose_some_agents,
  clean_file_name,
  new_file_name,
  repo_typing_problem,
  summary_from_input,
  typed_slug,
} from '../../../../../src/screens/developer/flow/field-rules';
import { read_picked_files, skipped_message } from '../../../../../src/screens/developer/flow/picked-files';

describe('the repository hint while typing', () => {
  it.each([
    ['github.com', false],
    ['https://www.github.com/', false],
    ['HTTP://GITHUB.COM', false],
    ['12345678', false],
    ['123456789', true],
    ['   abcdefgh   ', false],
    ['https://github.com/ada', true],
    ['https://github.com/ada/skill', false],
    ['ada/skill-name', false],
    ['https://gitlab.com/ada/x', true],
  ])('%j shows the hint: %s', (text, shown) => expect(repo_typing_problem(text)).toBe(shown));
});

describe('the agents choice', () => {
  it('keeps the chosen agents aside while all are chosen and brings them back', () => {
    const all = choose_all_agents(['codex', 'cursor']);
    expect(all.agents).toEqual([...ALL_AGENT_IDS]);
    expect(choose_some_agents(all.remembered)).toEqual(['codex', 'cursor']);
  });

  it('starts a choice with Claude Code alone when nothing was chosen before', () => {
    expect(choose_some_agents(choose_all_agents([]).remembered)).toEqual(['claude']);
  });
});

describe('tag entry', () => {
  it.each<[string, string[], string, string[]]>([
    ['normalises', [], '  Code Review ', ['code-review']],
    ['splits at commas', [], 'git, Review,,  ', ['git', 'review']],
    ['leaves out repeats', ['git'], 'Git, git', ['git']],
    ['lower-cases Turkish', [], 'İNCELEME', ['inceleme']],
    ['stops at eight', ['a', 'b', 'c', 'd', 'e', 'f', 'g'], 'h, i', ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h']],
    ['cuts long tags', [], 'x'.repeat(30), ['x'.repeat(24)]],
  ])('%s', (_, tags, text, expected) => expect(add_tags(tags, text)).toEqual(expected));
});

describe('typed text', () => {
  it('makes the short name lower case with dashes, 50 at most', () => {
    expect(typed_slug('My  Skill\tName')).toBe('my-skill-name');
    expect(typed_slug('a'.repeat(60))).toHaveLength(50);
  });

  it('turns line breaks of the description into blanks', () => {
    expect(summary_from_input('one\ntwo\r\nthree\rfour')).toBe('one two three four');
  });
});

describe('added files', () => {
  it.each([
    ['notes.md', 'notes.md'],
    ['my notes (1).md', 'my-notes--1-.md'],
    ['örnek.txt', '-rnek.txt'],
    ['a_b-c.d', 'a_b-c.d'],
  ])('names %j as %j', (name, path) => expect(clean_file_name(name)).toBe(path));

  it.each<[string[], string]>([
    [[], 'examples.md'],
    [['examples.md'], 'examples-2.md'],
    [['examples.md', 'examples-2.md', 'examples-4.md'], 'examples-3.md'],
    [['examples-2.md'], 'examples.md'],
  ])('a new empty file next to %j is %s', (paths, name) => expect(new_file_name(paths)).toBe(name));

  it('skips unreadable files and files with a NUL character, and counts them', async () => {
    const read = await read_picked_files([
      { name: 'good notes.md', text: () => Promise.resolve('hello') },
      { name: 'image.png', text: () => Promise.resolve('PNG\u0000data') },
      { name: 'gone.md', text: () => Promise.reject(new Error('unreadable')) },
    ]);
    expect(read).toEqual({ added: [{ path: 'good-notes.md', content: 'hello' }], skipped: 2 });
    expect(skipped_message(1)).toBe('1 file was skipped: only text files can be added.');
    expect(skipped_message(2)).toBe('2 files were skipped: only text files can be added.');
    setLanguage('tr');
    expect(skipped_message(2)).toBe('2 dosya atlandı: yalnız metin dosyaları eklenebilir.');
    setLanguage('en');
  });
});
