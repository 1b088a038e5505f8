// @vitest-environment jsdom
// Document text as the user sees it: headings below the page's own, checked links, image
// placeholders, pipe tables, front matter, and nothing of a hostile text that could run or load.
import { afterEach, describe, expect, it } from 'vitest';
import { act } from 'react';
import { DocumentText, type DocumentTextProps } from '../../../../src/shell/document/document-text';
import { setLanguage } from '../../../../src/i18n';
import { HOSTILE_DOCUMENT, README_BASE, README_DOCUMENT } from '../../../../gallery/fixtures/documents';
import { type Rendered, renderElement } from '../../support/render-element';

const BASE = 'https://github.com/example/skills/blob/main/README.md';

let rendered: Rendered[] = [];

function show(text: string, props: Partial<DocumentTextProps> = {}): HTMLElement {
  const view = renderElement(<DocumentText text={text} base={BASE} {...props} />);
  rendered.push(view);
  const root = view.container.firstElementChild;
  if (!(root instanceof HTMLElement)) throw new Error('nothing rendered');
  return root;
}

afterEach(() => {
  for (const view of rendered) view.unmount();
  rendered = [];
  act(() => setLanguage('en'));
});

const anchors = (root: HTMLElement) => [...root.querySelectorAll('a')];

describe('headings', () => {
  it.each<[markdown: string, offset: number | undefined, tag: string, level: string]>([
    ['# Top', undefined, 'H2', '1'],
    ['## Second', undefined, 'H3', '2'],
    ['###### Sixth', undefined, 'H6', '6'],
    ['Setext\n===', undefined, 'H2', '1'],
    ['# Top', 0, 'H1', '1'],
    ['##### Fifth', 2, 'H6', '5'],
  ])('%j with offset %s is %s of level %s', (markdown, offset, tag, level) => {
    const heading = show(markdown, offset === undefined ? {} : { headingOffset: offset }).firstElementChild;
    expect([heading?.tagName, heading?.getAttribute('data-md-level')]).toEqual([tag, level]);
  });
});

describe('links and images', () => {
  it.each<[what: string, markdown: string, href: string | null]>([
    ['https', '[x](https://example.com/a)', 'https://example.com/a'],
    ['relative, against the base', '[x](docs/usage.md)', 'https://github.com/example/skills/blob/main/docs/usage.md'],
    ['a character reference in the address', '[x](https://example.com/?a=1&amp;b=2)', 'https://example.com/?a=1&b=2'],
    ['a reference link', '[x][ref]\n\n[ref]: https://example.com/ref', 'https://example.com/ref'],
    ['an https autolink', '<https://example.com/auto>', 'https://example.com/auto'],
    ['http', '[x](http://example.com/)', null],
    ['an http autolink', '<http://example.com/>', null],
    ['javascript:', '[x](javascript:alert(1))', null],
    ['a mail autolink', '<someone@example.com>', null],
    ['a user name', '[x](https://me@example.com/)', null],
  ])('%s', (_what, markdown, href) => {
    const root = show(markdown);
    expect(anchors(root).map((anchor) => anchor.getAttribute('href'))).toEqual(href === null ? [] : [href]);
    expect(root.textContent).not.toBe('');
  });

  it('shows the text of a link whose address was dropped', () => {
    expect(show('see [the mirror](http://mirror.example/) now').textContent).toBe('see the mirror now');
  });

  it('makes a link an anchor that opens through a dialog, never by itself', () => {
    const [anchor] = anchors(show('[x](https://example.com/)'));
    expect({
      target: anchor?.getAttribute('target'),
      rel: anchor?.getAttribute('rel'),
      popup: anchor?.getAttribute('aria-haspopup'),
    }).toEqual({ target: '_blank', rel: 'noopener noreferrer', popup: 'dialog' });
  });

  it('shows an image as a placeholder with a link to its checked address', () => {
    const root = show('![A chart](img/chart.png)');
    expect(root.querySelector('img')).toBeNull();
    const placeholder = root.querySelector('.document-image');
    expect(placeholder?.textContent).toBe('A chart Open in source');
    expect(anchors(root).map((anchor) => anchor.href)).toEqual(['https://github.com/example/skills/blob/main/img/chart.png']);
  });

  it.each([
    ['a data: image', '![Pixel](data:image/png;base64,iVBORw0KGgo=)', 'Pixel '],
    ['an image without alt text', '![](http://example.com/a.png)', 'Document image '],
  ])('%s gets no link', (_what, markdown, text) => {
    const root = show(markdown);
    expect(root.querySelector('.document-image')?.textContent).toBe(text);
    expect(anchors(root)).toEqual([]);
  });

  it('shows an image inside a link as its placeholder, with the one link only', () => {
    const root = show('[![Build status](https://img.example/badge.svg)](https://example.com/ci)');
    expect(anchors(root).map((anchor) => anchor.getAttribute('href'))).toEqual(['https://example.com/ci']);
    expect(anchors(root)[0]?.querySelector('.document-image')?.textContent).toBe('Build status ');
  });

  it('names the placeholder in the current language', () => {
    const root = show('![](a.png)');
    act(() => setLanguage('tr'));
    expect(root.querySelector('.document-image')?.textContent).toBe('Belge görseli Kaynakta aç');
  });
});

describe('text', () => {
  it.each([
    ['named', '&amp; &lt;&gt; &copy; &eacute;&yuml; &Omega;&sigmaf; &mdash;&hellip; &rang; &check;', '& <> © éÿ Ως —… ⟩ ✓'],
    ['numeric', '&#x41;&#66; &#x1F600;', 'AB 😀'],
    ['invalid code points', '&#0; &#xD800; &#x110000; &#12345678;', '\uFFFD \uFFFD \uFFFD &#12345678;'],
    ['unknown or unterminated', '&bogus; &notit; &amp &;', '&bogus; &notit; &amp &;'],
    ['inside code', '`&amp;`', '&amp;'],
  ])('turns %s character references into characters as a browser would', (_what, markdown, text) => {
    expect(show(markdown).textContent).toBe(text);
  });

  it('renders lists, quotes, code and rules', () => {
    const root = show('- one\n- two\n\n3. three\n4. four\n\n> quoted\n\n    indented code\n\n---\n\n```sh\nrun <me>\n```');
    expect([...root.children].map((child) => child.tagName)).toEqual(['UL', 'OL', 'BLOCKQUOTE', 'PRE', 'HR', 'PRE']);
    expect(root.querySelector('ol')?.getAttribute('start')).toBe('3');
    expect(root.querySelector('li')?.innerHTML).toBe('one');
    expect(root.querySelectorAll('pre')[1]?.textContent).toBe('run <me>');
  });

  it('gives the paragraphs of a loose list their own elements', () => {
    const root = show('- one\n\n- two');
    expect([...root.querySelectorAll('li')].map((item) => item.innerHTML)).toEqual(['<p>one</p>', '<p>two</p>']);
  });
});

describe('front matter and looks', () => {
  it('lists the front matter before the body', () => {
    const root = show('---\nname: pdf\nlicense: MIT\n---\n# PDF');
    expect(root.className).toBe('source-markdown');
    const list = root.firstElementChild;
    expect(list?.className).toBe('source-frontmatter');
    expect([...(list?.children ?? [])].map((pair) => [pair.querySelector('dt')?.textContent, pair.querySelector('dd')?.textContent])).toEqual([
      ['name', 'pdf'],
      ['license', 'MIT'],
    ]);
    expect(list?.nextElementSibling?.tagName).toBe('H2');
  });

  it('uses the prose classes in prose mode', () => {
    const root = show('---\na: 1\n---\n![x](a.png)', { prose: true });
    expect([root.className, root.firstElementChild?.className, root.querySelector('span')?.className]).toEqual([
      'dt-prose',
      'dt-frontmatter',
      'dt-doc-image',
    ]);
  });

  it('shows no front matter list without front matter', () => {
    expect(show('Just text.').querySelector('dl')).toBeNull();
  });
});

interface ShownTable {
  align: string[];
  header: string[];
  rows: string[][];
  after: string | null;
}

function tableOf(markdown: string): ShownTable | null {
  const root = show(markdown);
  const wrapper = root.querySelector('.dt-table');
  const table = wrapper?.querySelector('table');
  if (!wrapper || !table) return null;
  const header = [...table.querySelectorAll('thead th')] as HTMLElement[];
  return {
    align: header.map((cell) => cell.style.textAlign),
    header: header.map((cell) => cell.textContent ?? ''),
    rows: [...table.querySelectorAll('tbody tr')].map((row) => [...row.children].map((cell) => cell.textContent ?? '')),
    after: wrapper.nextElementSibling?.tagName === 'P' ? (wrapper.nextElementSibling.textContent ?? '') : null,
  };
}

describe('pipe tables', () => {
  it.each<[what: string, markdown: string, table: ShownTable]>([
    ['three plain lines', 'a | b\n--- | ---\n1 | 2', { align: ['', ''], header: ['a', 'b'], rows: [['1', '2']], after: null }],
    [
      'outer pipes and alignments',
      '| l | c | r | n |\n|:--|:-:|--:|---|\n| 1 | 2 | 3 | 4 |',
      { align: ['left', 'center', 'right', ''], header: ['l', 'c', 'r', 'n'], rows: [['1', '2', '3', '4']], after: null },
    ],
    ['a header alone', 'a | b\n-|-', { align: ['', ''], header: ['a', 'b'], rows: [], after: null }],
    [
      'a pipe inside a backtick span stays in its cell',
      'code | note\n---|---\n`a|b` | ``x|`y`` | z',
      { align: ['', ''], header: ['code', 'note'], rows: [['a|b', 'x|`y']], after: null },
    ],
    [
      'an escaped pipe is a literal one, also at the end of a row',
      'a | b \\|\n---|---\nx \\| y | z',
      { align: ['', ''], header: ['a', 'b |'], rows: [['x | y', 'z']], after: null },
    ],
    [
      'missing cells are empty and extra cells dropped',
      'a | b | c\n---|---|---\n1 |\n1 | 2 | 3 | 4',
      { align: ['', '', ''], header: ['a', 'b', 'c'], rows: [['1', '', ''], ['1', '2', '3']], after: null },
    ],
    [
      'lines after the last row become one paragraph',
      'a | b\n---|---\n1 | 2\nafter *this*\n| and more',
      { align: ['', ''], header: ['a', 'b'], rows: [['1', '2']], after: 'after this | and more' },
    ],
    [
      'cell marks: code, links, strong and emphasis',
      'k | v\n---|---\n`c` **s** __t__ *e* _f_ [l](https://example.com/) snake_case_name | \\*not\\*',
      { align: ['', ''], header: ['k', 'v'], rows: [['c s t e f l snake_case_name', '*not*']], after: null },
    ],
    [
      'an unclosed backtick splits like any text',
      'a | b\n---|---\n`x | y',
      { align: ['', ''], header: ['a', 'b'], rows: [['`x', 'y']], after: null },
    ],
  ])('%s', (_what, markdown, table) => {
    expect(tableOf(markdown)).toEqual(table);
  });

  it('renders the marks of cells as elements, links as document links', () => {
    const cell = show('k | v\n---|---\n`c` **s** *e* [l](docs/x.md) | [h](http://example.com/)').querySelector('tbody td');
    expect([...(cell?.children ?? [])].map((child) => child.tagName)).toEqual(['CODE', 'STRONG', 'EM', 'A']);
    expect(cell?.querySelector('a')?.getAttribute('href')).toBe('https://github.com/example/skills/blob/main/docs/x.md');
    expect(cell?.nextElementSibling?.querySelector('a')).toBeNull();
  });

  it.each([
    ['a second line without "-"', 'a | b\n: | :\n1 | 2'],
    ['an alignment row without "|"', 'a | b\n:---:\n1 | 2'],
    ['more header cells than alignments', 'a | b | c\n---|---\n1 | 2'],
    ['a first line without "|"', 'a b\n---|---\n1 | 2'],
    ['one line', 'a | b - c'],
    ['an alignment row with other text', 'a | b\n--- | x-\n1 | 2'],
  ])('%s stays a paragraph', (_what, markdown) => {
    const root = show(markdown);
    expect(root.querySelector('table')).toBeNull();
    expect(root.querySelector('p')).not.toBeNull();
  });

  it('finds tables inside block quotes and list items', () => {
    const root = show('> a | b\n> ---|---\n> 1 | 2\n\n- item\n\n  c | d\n  ---|---\n  3 | 4');
    expect(root.querySelector('blockquote > .dt-table th')?.textContent).toBe('a');
    expect(root.querySelector('li > .dt-table td')?.textContent).toBe('3');
  });
});

describe('the hostile document', () => {
  it('renders nothing that runs, loads or leaves but through document links', () => {
    const root = show(HOSTILE_DOCUMENT);
    expect(root.querySelectorAll('script, iframe, img, svg:not([aria-hidden]), style, object, embed')).toHaveLength(0);
    const handlers = [...root.querySelectorAll('*')].flatMap((element) =>
      [...element.attributes].filter((attribute) => attribute.name.startsWith('on')).map((attribute) => attribute.name),
    );
    expect(handlers).toEqual([]);
    const links = anchors(root);
    expect(links.length).toBeGreaterThan(0);
    for (const link of links) {
      expect(link.protocol).toBe('https:');
      expect([link.getAttribute('aria-haspopup'), link.target, link.rel]).toEqual(['dialog', '_blank', 'noopener noreferrer']);
    }
    expect(links.map((link) => link.getAttribute('href'))).toEqual([
      'https://evil.example/pixel.png',
      'https://github.com/example/skills',
      'https://github.com/example/skills/wiki',
      'https://github.com/example/skills/issues',
      'https://evil.example/path',
    ]);
    expect((window as { __hostile?: unknown }).__hostile).toBeUndefined();
  });

  it('keeps the text of a hostile document readable', () => {
    const text = show(HOSTILE_DOCUMENT).textContent ?? '';
    expect(text).toContain('Inline markup and  in a paragraph.');
    expect(text).toContain('http://insecure.example/');
    expect(text).not.toContain('__hostile');
  });

  it('renders the gallery README without a loaded image', () => {
    const root = show(README_DOCUMENT, { base: README_BASE });
    expect(root.querySelector('img')).toBeNull();
    expect(root.querySelectorAll('.dt-table')).toHaveLength(1);
  });
});

/** How deep elements matching `selector` stand inside one another, at most. */
function nesting(root: HTMLElement, selector: string): number {
  let deepest = 0;
  for (const element of root.querySelectorAll(selector)) {
    let depth = 0;
    for (let at: Element | null = element; at !== null && at !== root; at = at.parentElement) {
      if (at.matches(selector)) depth += 1;
    }
    deepest = Math.max(deepest, depth);
  }
  return deepest;
}

const TABLE_HEAD = 'a | b\n--- | ---\n';

describe('deeply nested documents', () => {
  it.each<[name: string, markdown: string, selector: string, depth: number, shown: string]>([
    ['twenty thousand quote markers', '>'.repeat(20_000), 'blockquote', 32, '>'.repeat(100)],
    ['a live description of 7,990 quote markers', `${'>'.repeat(7_990)} deep`, 'blockquote', 32, `${'>'.repeat(100)}`],
    ['quote markers a blank apart', `${'> '.repeat(10_000)}deep`, 'blockquote', 32, 'deep'],
    ['forty quote markers', `${'>'.repeat(40)} deep`, 'blockquote', 32, '>>>>>>>> deep'],
    ['list items in list items', `${'- '.repeat(10_000)}deep`, 'ul', 32, 'deep'],
    ['quotes and lists in turn', `${'> - '.repeat(5_000)}deep`, 'blockquote, ul', 32, 'deep'],
    ['emphasis in emphasis', `${'*'.repeat(10_000)}a${'*'.repeat(10_000)}`, 'em, strong', 32, 'a'],
    ['images in images', `${'!['.repeat(7_000)}a${'](x)'.repeat(7_000)}`, '.document-image', 1, 'a'],
    ['links that never close', '[a]('.repeat(5_000), 'a', 0, '[a]([a]('],
    ['emphasis that never closes', '*a '.repeat(7_000), 'em', 0, '*a *a'],
    ['underscores that never close', '_a '.repeat(7_000), 'em', 0, '_a _a'],
    ['a cell of opening brackets', `${TABLE_HEAD}${'['.repeat(20_000)} | x`, 'td', 1, '[[[['],
    ['a cell of links in links', `${TABLE_HEAD}${'['.repeat(5_000)}a${'](https://example.com)'.repeat(5_000)} | x`, 'td a, td span', 32, 'a'],
    ['a cell of emphasis in emphasis', `${TABLE_HEAD}${'*'.repeat(10_000)}a${'*'.repeat(10_000)} | x`, 'td em, td strong', 32, 'a'],
    ['a cell of words joined by underscores', `${TABLE_HEAD}${'_a'.repeat(10_000)} | x`, 'td em', 0, '_a_a'],
  ])('renders %s', (_name, markdown, selector, depth, shown) => {
    const root = show(markdown);
    expect(root.textContent).not.toContain('This document could not be shown.');
    expect(nesting(root, selector)).toBeLessThanOrEqual(depth);
    expect(root.textContent).toContain(shown);
  });

  it('nests exactly as deep as allowed and shows the deeper markers as text', () => {
    const root = show(`${'>'.repeat(40)} deep`);
    expect(nesting(root, 'blockquote')).toBe(32);
    const innermost = [...root.querySelectorAll('blockquote')].at(-1);
    expect(innermost?.textContent).toBe('>>>>>>>> deep');
  });

  it('keeps an emphasis that closes within reach', () => {
    const root = show(`*${'a'.repeat(1_500)}* and **b**`);
    expect(root.querySelector('em')?.textContent).toBe('a'.repeat(1_500));
    expect(root.querySelector('strong')?.textContent).toBe('b');
  });
});
