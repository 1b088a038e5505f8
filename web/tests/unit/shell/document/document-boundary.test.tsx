// @vitest-environment jsdom
// A document that fails to render says so in its own area, in the interface language; the
// documents and the page around it stay, and a new text is rendered afresh.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { setLanguage } from '../../../../src/i18n';
import { DocumentText } from '../../../../src/shell/document/document-text';
import { type Rendered, renderElement } from '../../support/render-element';

const BROKEN = 'This text breaks the lexer.';

vi.mock('../../../../src/shell/document/lex-document', async (original) => {
  const actual = await original<typeof import('../../../../src/shell/document/lex-document')>();
  return {
    ...actual,
    lexDocument: (body: string) => {
      if (body.includes(BROKEN)) throw new RangeError('Maximum call stack size exceeded');
      return actual.lexDocument(body);
    },
  };
});

let view: Rendered | undefined;

afterEach(() => {
  view?.unmount();
  view = undefined;
  act(() => setLanguage('en'));
});

function page(first: string, second: string) {
  return (
    <main>
      <h1>The tool page</h1>
      <section data-part="first">
        <DocumentText text={first} />
      </section>
      <section data-part="second">
        <DocumentText text={second} prose />
      </section>
    </main>
  );
}

const part = (name: string) => view?.container.querySelector(`[data-part="${name}"]`)?.textContent;

describe('a document that cannot be shown', () => {
  it('says so in its own area only', () => {
    // React reports the caught failure on the console.
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    view = renderElement(page(BROKEN, '# Fine\n\nThe other document.'));
    expect(part('first')).toBe('This document could not be shown.');
    expect(part('second')).toBe('FineThe other document.');
    expect(view.container.querySelector('h1')?.textContent).toBe('The tool page');
    expect(view.container.querySelector('[data-part="first"] [role="status"]')).not.toBeNull();
  });

  it('says so in Turkish', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    act(() => setLanguage('tr'));
    view = renderElement(page('Fine.', BROKEN));
    expect(part('second')).toBe('Bu belge gösterilemedi.');
    expect(part('first')).toBe('Fine.');
  });

  it('renders a new text afresh', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    view = renderElement(page(BROKEN, 'Other.'));
    expect(part('first')).toBe('This document could not be shown.');
    view.rerender(page('Mended.', 'Other.'));
    expect(part('first')).toBe('Mended.');
  });
});
