// The GitHub view's rules as plain functions: which document the overview shows, the listing's
// order, the folder steps, the pager and the view an item gets.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import { pickDocument, isMarkdownPath } from '../../../../src/screens/source/document-choice';
import { orderListing, parentFolder, relativeToRoot } from '../../../../src/screens/source/listing-order';
import { pagerState } from '../../../../src/screens/source/pager';
import type { ListingEntry } from '../../../../src/screens/source/source-data';
import { documentBase, releaseNotesBase, sourceSections, sourceViewKind } from '../../../../src/screens/source/source-links';
import { refreshTarget } from '../../../../src/screens/source/github-source-store';

afterEach(() => setLanguage('en'));

function entry(name: string, type = 'file'): ListingEntry {
  return { name, path: `skills/pdf/${name}`, type, size: 10, url: null };
}

describe('the document choice', () => {
  it.each([
    ['auto', ['SKILL.md', 'README.md'], 'README.md'],
    ['skill', ['SKILL.md', 'README.md'], 'SKILL.md'],
    ['auto', ['skill.MD', 'notes.txt'], 'skill.MD'],
    ['auto', ['Readme.Markdown', 'SKILL.md'], 'Readme.Markdown'],
    ['auto', ['README', 'SKILL.md'], 'README'],
    ['auto', ['readme.txt'], 'readme.txt'],
    ['skill', ['README.md'], null],
    ['auto', ['notes.md', 'README.rst'], null],
    ['auto', [], null],
  ] as const)('%s in %j picks %s', (choice, names, picked) => {
    expect(pickDocument(names.map((name) => entry(name)), choice)?.name ?? null).toBe(picked);
  });

  it('takes only files: a folder named README.md is no document', () => {
    expect(pickDocument([entry('README.md', 'dir'), entry('SKILL.md')], 'auto')?.name).toBe('SKILL.md');
  });

  it.each([
    ['README.md', true],
    ['docs/GUIDE.MD', true],
    ['notes.markdown', true],
    ['notes.txt', false],
    ['script.mdx', false],
    ['md', false],
  ])('%s is Markdown: %s', (path, markdown) => {
    expect(isMarkdownPath(path)).toBe(markdown);
  });
});

describe('the listing', () => {
  it('shows folders first, then the rest, each group by name', () => {
    const listing = [entry('zeta.md'), entry('scripts', 'dir'), entry('Alpha.md'), entry('assets', 'dir'), entry('beta', 'symlink')];
    expect(orderListing(listing).map((found) => found.name)).toEqual(['assets', 'scripts', 'Alpha.md', 'beta', 'zeta.md']);
  });

  it('compares names in the interface language', () => {
    setLanguage('tr');
    const listing = [entry('zeta'), entry('çizim'), entry('cetvel'), entry('dosya')];
    expect(orderListing(listing).map((found) => found.name)).toEqual(['cetvel', 'çizim', 'dosya', 'zeta']);
  });

  it.each([
    ['skills/pdf/scripts/lib', 'skills/pdf', 'skills/pdf/scripts'],
    ['skills/pdf/scripts', 'skills/pdf', 'skills/pdf'],
    ['skills/pdf', 'skills/pdf', 'skills/pdf'],
    ['docs/a', '', 'docs'],
    ['docs', '', ''],
    ['skills/pdf-extra', 'skills/pdf', 'skills/pdf'],
  ])('the parent of %s under %j is %j', (folder, root, parent) => {
    expect(parentFolder(folder, root)).toBe(parent);
  });

  it.each([
    ['skills/pdf/scripts', 'skills/pdf', 'scripts'],
    ['skills/pdf', 'skills/pdf', ''],
    ['docs/a', '', 'docs/a'],
  ])('%s relative to %j is %j', (path, root, relative) => {
    expect(relativeToRoot(path, root)).toBe(relative);
  });
});

describe('the history pager', () => {
  it.each([
    [1, 20, { shown: true, newerDisabled: true, olderDisabled: false }],
    [2, 3, { shown: true, newerDisabled: false, olderDisabled: true }],
    [1, 19, { shown: false, newerDisabled: true, olderDisabled: true }],
    [1, 0, { shown: false, newerDisabled: true, olderDisabled: true }],
    [3, 0, { shown: true, newerDisabled: false, olderDisabled: true }],
  ])('page %d with %d entries', (page, count, state) => {
    expect(pagerState(page, count)).toEqual(state);
  });
});

describe('the refresh rule', () => {
  it.each([
    [false, 'files', 'meta'],
    [true, 'source', 'meta'],
    [true, 'files', 'content'],
    [true, 'overview', 'content'],
  ] as const)('overview present %s, section %s: reads the %s again', (present, section, target) => {
    expect(refreshTarget(present, section)).toBe(target);
  });
});

describe('views and bases', () => {
  it.each([
    [{ source: 'https://github.com/acme/tools', repo: 'acme/tools' }, 'github'],
    [{ source: 'https://github.com/acme/tools', repo: '' }, 'external'],
    [{ source: 'http://github.com/acme/tools', repo: 'acme/tools' }, 'external'],
    [{ source: 'https://github.com.evil.example/acme/tools', repo: 'acme/tools' }, 'external'],
    [{ source: 'https://clawhub.ai/acme/skills/pdf', repo: 'acme/pdf' }, 'external'],
  ] as const)('%j gets the %s view', (item, kind) => {
    expect(sourceViewKind(item)).toBe(kind);
  });

  it('offers five sections for a GitHub item and two for any other', () => {
    expect(sourceSections({ source: 'https://github.com/acme/tools', repo: 'acme/tools' })).toEqual(['overview', 'files', 'releases', 'commits', 'source']);
    expect(sourceSections({ source: 'https://github.com/acme/tools', repo: '' })).toEqual(['overview', 'source']);
  });

  it('resolves a file against its page at the revision and release notes against the repository', () => {
    expect(documentBase('acme/tools', 'abc123', 'skills/pdf/SKILL.md')).toBe('https://github.com/acme/tools/blob/abc123/skills/pdf/SKILL.md');
    expect(new URL('docs/usage.md', documentBase('acme/tools', 'abc', 'skills/pdf/README.md')).href).toBe(
      'https://github.com/acme/tools/blob/abc/skills/pdf/docs/usage.md',
    );
    expect(new URL('issues/4', releaseNotesBase('https://github.com/acme/tools')).href).toBe('https://github.com/acme/tools/issues/4');
    expect(releaseNotesBase(null)).toBeUndefined();
  });
});
