// The front matter of a document: its pairs in order and the body after it.
import { describe, expect, it } from 'vitest';
import { type SplitDocument, splitFrontMatter } from '../../../../src/shell/document/front-matter';

describe('splitFrontMatter', () => {
  it.each<[what: string, text: string, answer: SplitDocument]>([
    [
      'CRLF line ends',
      '---\r\nname: pdf\r\nlicense: MIT\r\n---\r\n\r\n# Title\r\n',
      { meta: [['name', 'pdf'], ['license', 'MIT']], body: '# Title\n' },
    ],
    ['no final line break after the closing line', '---\nname: pdf\n---', { meta: [['name', 'pdf']], body: '' }],
    [
      'a "|" value takes the indented lines after it',
      '---\nallowed-tools: |\n  Bash(git:*)\n  Read\nnext: y\n---\nBody',
      { meta: [['allowed-tools', 'Bash(git:*) Read'], ['next', 'y']], body: 'Body' },
    ],
    [
      'other block markers are emptied too',
      '---\na: >-\n  folded\nb: |+\nc: >\n---\n',
      { meta: [['a', 'folded'], ['b', ''], ['c', '']], body: '' },
    ],
    [
      'a continuation goes after a blank when the value is not empty',
      '---\ndescription: Reads\n  PDF forms\n\tquickly\n---\n',
      { meta: [['description', 'Reads PDF forms quickly']], body: '' },
    ],
    [
      'one pair of matching quotes is removed',
      `---\na: "double"\nb: 'single'\nc: "mis'\nd: ""inner""\ne: "\n---\n`,
      { meta: [['a', 'double'], ['b', 'single'], ['c', `"mis'`], ['d', '"inner"'], ['e', '"']], body: '' },
    ],
    [
      'lines that are no pair are skipped',
      '---\n  indented before any pair\n# a comment\n- a list item\n1st: digit first\n\nkey:\nkey_2-x:value\n---\n',
      { meta: [['key', ''], ['key_2-x', 'value']], body: '' },
    ],
    [
      'the shortest block is the front matter',
      '---\na: 1\n---\nb: 2\n---\n',
      { meta: [['a', '1']], body: 'b: 2\n---\n' },
    ],
    ['an empty block', '---\n---\n\n\nBody', { meta: [], body: 'Body' }],
  ])('%s', (_what, text, answer) => {
    expect(splitFrontMatter(text)).toEqual(answer);
  });

  it.each([
    ['no block at all', '# Title\r\nBody\r\n'],
    ['a block that does not start the text', '\n---\na: 1\n---\n'],
    ['an opening line with more on it', '--- \na: 1\n---\n'],
    ['a block that never closes', '---\na: 1\n'],
  ])('%s leaves the text unchanged, line ends included', (_what, text) => {
    expect(splitFrontMatter(text)).toEqual({ meta: [], body: text });
  });
});
