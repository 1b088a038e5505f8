// @vitest-environment jsdom
// The page frame's hero: the title takes the focus, the description folds after 280 characters,
// and the rail's visibility goes to the tool page, "visible" once the screen closes.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ToolPageFrame, type ToolPageFrameProps } from '../../../../src/screens/source/tool-page-frame';
import { makeItem } from '../../support/items';
import { renderElement, type Rendered } from '../../support/render-element';

type Callback = (entries: Array<{ isIntersecting: boolean }>) => void;
const observers: Array<{ callback: Callback; targets: Element[]; margin: string | undefined }> = [];

beforeEach(() => {
  observers.length = 0;
  vi.stubGlobal(
    'IntersectionObserver',
    class {
      private readonly entry: (typeof observers)[number];
      constructor(callback: Callback, options?: IntersectionObserverInit) {
        this.entry = { callback, targets: [], margin: options?.rootMargin };
        observers.push(this.entry);
      }
      observe(target: Element) {
        this.entry.targets.push(target);
      }
      disconnect() {
        this.entry.targets = [];
      }
    },
  );
});

let rendered: Rendered | null = null;
afterEach(() => {
  rendered?.unmount();
  rendered = null;
  vi.unstubAllGlobals();
});

function frame(props: Partial<ToolPageFrameProps> = {}) {
  return (
    <ToolPageFrame
      item={makeItem({ id: 'skill:a', name: 'PDF tools', author: 'Acme', repo: 'acme/tools', install: { kind: 'skill' } })}
      title="PDF tools"
      summary="Short."
      favorite={false}
      onToggleFavorite={() => undefined}
      stats={[]}
      section="overview"
      busy={false}
      aboutFacts={[]}
      aboutLink={null}
      stamp={null}
      rail={<button type="button" className="dt-primary">Install</button>}
      {...props}
    >
      <p>Section</p>
    </ToolPageFrame>
  );
}

describe('the page frame', () => {
  it('focuses the title on opening', () => {
    rendered = renderElement(frame());
    expect(document.activeElement?.textContent).toBe('PDF tools');
  });

  it('folds a description longer than 280 characters', () => {
    const long = 'x'.repeat(281);
    rendered = renderElement(frame({ summary: long }));
    const summary = rendered.container.querySelector('.sv-summary') as HTMLElement;
    expect(summary.querySelector('p')?.textContent).toBe(`${'x'.repeat(280)}…`);
    act(() => summary.querySelector('button')?.click());
    expect(summary.querySelector('p')?.textContent).toBe(long);
    rendered.rerender(frame({ summary: 'x'.repeat(280) }));
    expect(rendered.container.querySelector('.sv-summary button')).toBeNull();
  });

  it('watches the rail’s main control below the chrome and reports it visible on close', () => {
    const seen: boolean[] = [];
    rendered = renderElement(frame({ onRailVisible: (visible) => seen.push(visible) }));
    const observer = observers.at(-1);
    expect(observer?.targets.map((target) => target.className)).toEqual(['dt-primary']);
    expect(observer?.margin).toBe('-124px 0px 0px 0px');
    act(() => observer?.callback([{ isIntersecting: false }]));
    expect(seen).toEqual([false]);
    rendered.unmount();
    rendered = null;
    expect(seen).toEqual([false, true]);
  });

  it('names the favourite toggle by its state', () => {
    rendered = renderElement(frame({ favorite: true }));
    expect(rendered.container.querySelector('.sv-favorite')?.getAttribute('aria-label')).toBe('Remove from favorites');
    rendered.rerender(frame({ favorite: false }));
    expect(rendered.container.querySelector('.sv-favorite')?.getAttribute('aria-label')).toBe('Add to favorites');
  });
});
