// @vitest-environment jsdom
// A repository document from outside rendered by the file viewer: nothing in it runs or loads,
// its links are checked https addresses, relative ones resolved against the file's page at the
// revision, and anything else is dropped; other files stay plain text.
import { afterEach, describe, expect, it } from 'vitest';
import { DocumentViewer } from '../../../../src/screens/source/document-viewer';
import { renderElement, type Rendered } from '../../support/render-element';

const REVISION = 'c'.repeat(40);

const HOSTILE = `# Helpful skill

<script>window.__ran = 'script'</script>

<img src="https://evil.example/track.png" onerror="window.__ran = 'onerror'">

<div onclick="window.__ran = 'click'">raw block</div>

[a script link](javascript:window.__ran='link') and [data](data:text/html,<b>x</b>) and
[plain http](http://evil.example/page) and [with a login](https://user:pw@evil.example/) and
[usage](docs/usage.md) and [up](../other/README.md) and [absolute](https://example.org/page).

![remote](https://evil.example/pixel.gif) ![relative](assets/diagram.png)

<iframe src="https://evil.example/frame"></iframe><style>body{display:none}</style>
`;

let rendered: Rendered | null = null;

afterEach(() => {
  rendered?.unmount();
  rendered = null;
  delete (window as { __ran?: unknown }).__ran;
});

function show(path: string, text: string) {
  rendered = renderElement(
    <DocumentViewer preview={{ text, path, url: `https://github.com/acme/tools/blob/${REVISION}/${path}`, size: 2048 }} repo="acme/tools" revision={REVISION} />,
  );
  return rendered.container;
}

describe('a hostile README', () => {
  it('runs nothing, loads nothing and keeps only checked https links', () => {
    const root = show('skills/pdf/README.md', HOSTILE);
    const all = [...root.querySelectorAll('*')];
    expect(root.querySelectorAll('script, img, iframe, style, object, embed, picture, source, video, audio')).toHaveLength(0);
    expect(all.flatMap((element) => [...element.attributes].map((attribute) => attribute.name)).filter((name) => name.startsWith('on'))).toEqual([]);
    expect(all.filter((element) => element.hasAttribute('src') || element.hasAttribute('srcset'))).toEqual([]);
    expect((window as { __ran?: unknown }).__ran).toBeUndefined();
    const links = [...root.querySelectorAll('a')].map((anchor) => anchor.getAttribute('href'));
    expect(links).toEqual([
      `https://github.com/acme/tools/blob/${REVISION}/skills/pdf/README.md`,
      `https://github.com/acme/tools/blob/${REVISION}/skills/pdf/docs/usage.md`,
      `https://github.com/acme/tools/blob/${REVISION}/skills/other/README.md`,
      'https://example.org/page',
      // The pictures' places, each with a link to the picture at its source.
      'https://evil.example/pixel.gif',
      `https://github.com/acme/tools/blob/${REVISION}/skills/pdf/assets/diagram.png`,
    ]);
    // The dropped links keep their words as plain text.
    expect(root.textContent).toContain('a script link');
    expect(root.textContent).toContain('plain http');
    expect(root.textContent).not.toContain('raw block');
  });

  it('shows the bar with the path, the size and the GitHub link', () => {
    const root = show('skills/pdf/README.md', '# Title');
    expect(root.querySelector('.sv-viewer-path')?.textContent).toBe('skills/pdf/README.md');
    expect(root.querySelector('.sv-viewer-size')?.textContent).toBe('2 KB');
    expect(root.querySelector('.sv-viewer-bar a')?.textContent).toBe('View on GitHub');
    expect(root.querySelector('.source-markdown h2')?.textContent).toBe('Title');
  });
});

describe('other files', () => {
  it.each([
    ['skills/pdf/GUIDE.MD', true],
    ['skills/pdf/notes.markdown', true],
    ['skills/pdf/notes.txt', false],
    ['skills/pdf/run.sh', false],
  ])('%s as Markdown: %s', (path, markdown) => {
    const root = show(path, '# Heading <b>bold</b>');
    expect(root.querySelector('.source-markdown') !== null).toBe(markdown);
    if (!markdown) {
      expect(root.querySelector('pre.sv-code code')?.textContent).toBe('# Heading <b>bold</b>');
      expect(root.querySelector('b')).toBeNull();
    }
  });
});
