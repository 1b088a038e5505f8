// @vitest-environment jsdom
// The Find Skill panel's rules: the preselected agent, the search-term editor, the reasons put
// back after a search, the retry countdown, the site link of a suggestion and the install button.
import { afterEach, describe, expect, it } from 'vitest';
import type { Agent, FindAgent, Item, MatchedNeed, Need, Suggestion } from '../../../../src/ipc';
import {
  FIND_AGENT_KEY,
  SCAN,
  installAgent,
  lookupAgent,
  preselectedAgent,
  readStoredAgent,
  storeAgent,
} from '../../../../src/screens/find-skill/agent-choice';
import { applyEditor, canSubmitEditor, refused } from '../../../../src/screens/find-skill/needs-editor';
import { withLocalReasons } from '../../../../src/screens/find-skill/reasons';
import { retryDueAt, secondsLeft } from '../../../../src/screens/find-skill/retry-countdown';
import { siteItemLink } from '../../../../src/screens/find-skill/site-item-link';
import { type InstallChoice, type InstallFacts, installChoice } from '../../../../src/screens/find-skill/install-choice';
import { groupSuggestions } from '../../../../src/screens/find-skill/suggestion-groups';
import { makeItem, makePick } from '../../support/items';

function findAgent(id: string, ready: boolean): FindAgent {
  return { id, name: id, ready, resume: false, installed: ready };
}

const AGENTS = [findAgent('claude', false), findAgent('codex', true), findAgent('gemini', true), findAgent('opencode', false)];

describe('the preselected agent', () => {
  it.each([
    ['a stored ready agent', AGENTS, 'gemini', 'codex', 'gemini'],
    ['the target when nothing is stored', AGENTS, '', 'gemini', 'gemini'],
    ['the first ready agent with neither', AGENTS, '', null, 'codex'],
    ['the scan when no agent is ready', [findAgent('claude', false)], '', null, SCAN],
    ['the scan for a stored agent that is not ready', AGENTS, 'claude', 'codex', SCAN],
    ['the scan for a target that is not ready', AGENTS, '', 'claude', SCAN],
    ['the scan for a stored id no agent has', AGENTS, 'droid', null, SCAN],
    ['the scan when the probe failed', [], '', 'codex', SCAN],
  ] as const)('%s', (_name, agents, stored, target, expected) => {
    expect(preselectedAgent(agents, stored, target)).toBe(expected);
  });

  it('asks the target for a scan and the selected agent otherwise', () => {
    expect(lookupAgent(SCAN, 'codex')).toBe('codex');
    expect(lookupAgent(SCAN, null)).toBeNull();
    expect(lookupAgent('gemini', 'codex')).toBe('gemini');
  });

  it('installs only into a detected agent of the overview', () => {
    const agents = [{ id: 'codex', name: 'Codex', detected: true }, { id: 'gemini', name: 'Gemini CLI', detected: false }] as Agent[];
    expect(installAgent(agents, 'codex')?.name).toBe('Codex');
    expect(installAgent(agents, 'gemini')).toBeNull();
    expect(installAgent(agents, 'qwen')).toBeNull();
    expect(installAgent(agents, null)).toBeNull();
  });
});

describe('the stored agent', () => {
  const original = Object.getOwnPropertyDescriptor(globalThis, 'localStorage');
  afterEach(() => {
    if (original) Object.defineProperty(globalThis, 'localStorage', original);
    globalThis.localStorage?.removeItem(FIND_AGENT_KEY);
  });

  it('is read back as written', () => {
    storeAgent('codex');
    expect(globalThis.localStorage.getItem(FIND_AGENT_KEY)).toBe('codex');
    expect(readStoredAgent()).toBe('codex');
  });

  it('reads as none and writes nothing when the storage throws', () => {
    const throwing = {
      getItem: () => {
        throw new Error('denied');
      },
      setItem: () => {
        throw new Error('quota');
      },
    };
    Object.defineProperty(globalThis, 'localStorage', { value: throwing, configurable: true });
    expect(readStoredAgent()).toBe('');
    expect(() => storeAgent('codex')).not.toThrow();
  });
});

describe('the search-term editor', () => {
  const NEEDS: Need[] = [
    { q: 'stripe payments', why: 'Checkout charges cards.', type: 'mcp' },
    { q: 'nextjs seo', type: 'skill' },
  ];

  it.each([
    ['a single letter with spaces', ' a ', null, true],
    ['a slash', 'a/b', null, true],
    ['a back-slash', 'a\\b', null, true],
    ['an address sign', 'me@host', null, true],
    ['a colon', 'http:x', null, true],
    ['a semicolon', 'a;b', null, true],
    ['an equals sign', 'key=value', null, true],
    ['only punctuation', '--', null, true],
    ['a case-only repeat', 'Stripe Payments', null, true],
    ['its own term when editing it', 'STRIPE PAYMENTS', 0, false],
    ['another need when editing', 'NextJS SEO', 0, true],
    ['two letters', 'go', null, false],
    ['letters of another script', 'ödeme', null, false],
    ['digits only', '42', null, false],
    ['forty characters', 'x'.repeat(40), null, false],
  ] as const)('%s', (_name, text, editing, expected) => {
    expect(refused(text, NEEDS, editing)).toBe(expected);
  });

  it('appends a new need with the trimmed text and the chosen type', () => {
    expect(applyEditor(NEEDS, { q: '  postgres migration ', type: 'skill' }, null)).toEqual([
      ...NEEDS,
      { q: 'postgres migration', type: 'skill' },
    ]);
  });

  it('saves an edited need in its place and keeps its reason', () => {
    expect(applyEditor(NEEDS, { q: 'stripe billing', type: 'any' }, 0)).toEqual([
      { q: 'stripe billing', why: 'Checkout charges cards.', type: 'any' },
      NEEDS[1],
    ]);
  });

  it('answers no list for a refused term', () => {
    expect(applyEditor(NEEDS, { q: 'a/b', type: 'any' }, null)).toBeNull();
  });

  const five: Need[] = ['a1', 'b2', 'c3', 'd4', 'e5'].map((q) => ({ q, type: 'any' }));
  it.each([
    ['a term under two characters', { text: ' a ', needs: NEEDS, editing: null, blocked: false }, false],
    ['while work is under way', { text: 'figma', needs: NEEDS, editing: null, blocked: true }, false],
    ['a sixth need', { text: 'figma', needs: five, editing: null, blocked: false }, false],
    ['an edit with five needs', { text: 'figma', needs: five, editing: 2, blocked: false }, true],
    ['a fifth need', { text: 'figma', needs: five.slice(0, 4), editing: null, blocked: false }, true],
  ] as const)('Add for %s', (_name, gate, expected) => {
    expect(canSubmitEditor(gate)).toBe(expected);
  });
});

describe('the reasons after a search', () => {
  const matched = (q: string, why = ''): MatchedNeed => ({ q, type: 'skill', count: 1, partial: false, why });
  const LOCAL: Need[] = [
    { q: 'Stripe Payments', why: 'Checkout.', type: 'mcp' },
    { q: 'nextjs seo', why: 'Landing pages.', type: 'any' },
  ];

  it('are taken by position when both lists are as long', () => {
    expect(withLocalReasons([matched('stripe'), matched('nextjs')], LOCAL)).toEqual([
      { q: 'stripe', why: 'Checkout.', type: 'skill' },
      { q: 'nextjs', why: 'Landing pages.', type: 'skill' },
    ]);
  });

  it('are taken by the lower-cased term when the lengths differ, else the site keeps its own', () => {
    expect(withLocalReasons([matched('stripe payments'), matched('figma', 'Design files.'), matched('nextjs')], LOCAL)).toEqual([
      { q: 'stripe payments', why: 'Checkout.', type: 'skill' },
      { q: 'figma', why: 'Design files.', type: 'skill' },
      { q: 'nextjs', type: 'skill' },
    ]);
  });

  it('leave a need without a reason when its local need has none', () => {
    expect(withLocalReasons([matched('go', 'site reason')], [{ q: 'golang', type: 'any' }])).toEqual([{ q: 'go', type: 'skill' }]);
  });
});

describe('the retry countdown', () => {
  it.each([
    [3000, 0, 3],
    [3000, 1, 3],
    [3000, 999, 3],
    [3000, 1000, 2],
    [3000, 2001, 1],
    [3000, 3000, 0],
    [3000, 9000, 0],
  ])('with %i ms to wait, %i ms on shows %i', (wait, elapsed, expected) => {
    expect(secondsLeft(retryDueAt(0, wait / 1000), elapsed)).toBe(expected);
  });

  it('is due at once for zero seconds', () => {
    expect(secondsLeft(retryDueAt(500, 0), 500)).toBe(0);
  });
});

describe('the site link of a suggestion', () => {
  it.each([
    ['a listing entry', { slug: 'pdf tools/x' }, 'https://site.test/k/pdf%20tools%2Fx'],
    ['a listing entry without a slug', {}, 'https://site.test/k/'],
    ['a skill of the site', { source: 'zuv', id: 'p:12&x', slug: 'ignored' }, 'https://site.test/skill?id=p%3A12%26x'],
    ['a product', { source: 'product', id: '7' }, 'https://site.test/product?id=7'],
    ['a product without an id', { source: 'product' }, 'https://site.test/product?id='],
  ] as const)('%s', (_name, suggestion, expected) => {
    expect(siteItemLink(suggestion, 'https://site.test')).toBe(expected);
  });
});

describe('the install button of a card', () => {
  const CODEX = { id: 'codex', name: 'Codex', detected: true } as Agent;
  const RECIPE_ITEM = makeItem({ id: 'pdf', install: { kind: 'skill' } });
  const PLAIN_ITEM = makeItem({ id: 'plain' });
  const SETUP_ITEM = makeItem({
    id: 'pick',
    pick: makePick({ id: 'pick', setup: [{ agent: 'codex', name: 'Add', command: 'codex mcp add pick', note: { en: '', tr: '' } }] }),
  });
  const suggestion = (item: Item | null, change: Partial<Suggestion> = {}): Suggestion => ({ title: 'T', type: 'skill', fits: [0], item, ...change });
  const none = { installed: () => false, status: () => null };
  const cases: [string, Suggestion, InstallFacts, InstallChoice | null][] = [
    ['an item with a recipe', suggestion(RECIPE_ITEM), { agent: CODEX, ...none }, 'install'],
    ['setup lines without a recipe', suggestion(PLAIN_ITEM, { setup: ['a', 'b'] }), { agent: CODEX, ...none }, 'install'],
    ['no recipe and no setup lines', suggestion(PLAIN_ITEM), { agent: CODEX, ...none }, null],
    ['a recipe without an install agent', suggestion(RECIPE_ITEM), { agent: null, ...none }, null],
    ['an agent-command item without an install agent', suggestion(SETUP_ITEM), { agent: null, ...none }, 'setup'],
    ['an agent-command item', suggestion(SETUP_ITEM), { agent: CODEX, ...none }, 'setup'],
    ['an installed item', suggestion(RECIPE_ITEM), { agent: CODEX, installed: () => true, status: () => null }, 'installed'],
    ['a running job', suggestion(RECIPE_ITEM), { agent: CODEX, installed: () => false, status: () => 'running' }, 'view'],
    ['a finished job', suggestion(RECIPE_ITEM), { agent: CODEX, installed: () => false, status: () => 'done' }, 'install'],
    ['a priced suggestion', suggestion(RECIPE_ITEM, { price: 500 }), { agent: CODEX, ...none }, null],
    ['a product', suggestion(RECIPE_ITEM, { source: 'product' }), { agent: CODEX, ...none }, null],
    ['no catalogue item', suggestion(null), { agent: CODEX, ...none }, null],
  ];

  it.each(cases)('%s', (_name, card, facts, expected) => {
    expect(installChoice(card, facts)).toBe(expected);
  });
});

describe('the suggestion groups', () => {
  const need = (q: string): MatchedNeed => ({ q, type: 'any', count: 0, partial: false, why: '' });
  const card = (title: string, fits: number[]): Suggestion => ({ title, type: 'skill', fits });

  it('files each suggestion under its first term and drops one whose first term is missing', () => {
    const groups = groupSuggestions({
      needs: [need('stripe'), need('figma'), need('seo')],
      items: [card('a', [1, 0]), card('b', [0]), card('c', [7, 0]), card('d', []), card('a', [1])],
    });
    expect(groups.map((group) => [group.need.q, group.items.map((entry) => `${entry.at}:${entry.suggestion.title}`)])).toEqual([
      ['stripe', ['1:b']],
      ['figma', ['0:a', '4:a']],
      ['seo', []],
    ]);
  });
});
