// @vitest-environment jsdom
// The picks tab: kind chips with counts left out at 0, a "p:" pick the catalogue does not know
// shown with a disabled button, and a pick of no known prefix without a working button.
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Pick } from '../../../../src/ipc/official-types';
import { PicksPanel } from '../../../../src/screens/official/picks-panel';
import { ContentActionsContext } from '../../../../src/shell/links/content-actions';
import { makeItem } from '../../support/items';
import { pickCard } from './news-item';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const card = pickCard;

const PICKS: Pick[] = [
  { skill: 'p:pdf-tools', kind: 'skill', note: null, noteEn: 'Best for forms', by: 'Ada', card: card({ id: '31', title: 'PDF Tools' }) },
  { skill: 'p:gone', kind: 'skill', note: null, noteEn: null, by: null, card: card({ title: 'Gone' }) },
  { skill: 'k:weather', kind: 'mcp', note: null, noteEn: null, by: null, card: card({ slug: 'weather', title: 'Weather' }) },
  { skill: 'weather', kind: 'mcp', note: null, noteEn: null, by: null, card: card({ title: 'Stray' }) },
];

let root: Root;
let host: HTMLElement;

beforeEach(() => {
  host = document.createElement('div');
  document.body.append(host);
  root = createRoot(host);
});

afterEach(() => {
  act(() => root.unmount());
  host.remove();
});

const buttonOf = (title: string) => {
  const id = [...host.querySelectorAll('[id^="cm-pick-"]')].find((element) => element.textContent === title)?.id;
  return host.querySelector<HTMLButtonElement>(`button[aria-describedby="${id}"]`);
};

describe('PicksPanel', () => {
  it('shows the chips with counts, the lookup outcome and the buttons it can use', async () => {
    const lookUp = (slug: string) => (slug === '31' ? Promise.resolve(makeItem({ id: 'pick-31', name: 'PDF Tools app' })) : Promise.reject(new Error('offline')));
    await act(async () =>
      root.render(
        <ContentActionsContext.Provider value={{ openTool: () => undefined, openItem: () => undefined }}>
          <PicksPanel load={() => Promise.resolve(PICKS)} lookUp={lookUp} />
        </ContentActionsContext.Provider>,
      ),
    );
    const chips = [...host.querySelectorAll('.cm-picks-chips button')].map((chip) => chip.textContent);
    expect(chips).toEqual(['All4', 'Skills2', 'MCP servers2']);
    expect(buttonOf('PDF Tools app')?.disabled).toBe(false);
    expect(buttonOf('Gone')?.disabled).toBe(true);
    expect(host.textContent).toContain('Not in the app catalog yet');
    expect(buttonOf('Weather')?.disabled).toBe(false);
    expect(buttonOf('Stray')?.disabled).toBe(true);
    expect(host.querySelector('blockquote')?.textContent).toBe('Best for forms');
  });

  it('says the list is not open yet when the site has not opened it', async () => {
    await act(async () => root.render(<PicksPanel load={() => Promise.reject({ kind: 'notFound' })} />));
    expect(host.textContent).toContain('Picks are not available yet');
  });
});
