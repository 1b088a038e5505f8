// The catalogue rules the screens share: publisher, description, installability, labels, tag
// options, the picks copy with its lookup and the setup planner.
import { describe, expect, it } from 'vitest';
import { describeItem, isInstallable, isSetupItem, publisherOf } from '../../../src/catalog/item-rules';
import { categoryLabel, tagLabel, tagOptions } from '../../../src/catalog/labels';
import { embeddedPicks, findPick, planSetup } from '../../../src/catalog/picks';
import type { Agent, Item, PickSetupStep } from '../../../src/ipc/types';
import { makeItem, makePick } from '../support/items';

function agent(id: string, detected = true): Agent {
  return { id, name: id, command: id, detected, evidence: '', skillCount: 0, root: '', skills: '', config: '', binary: null };
}

function step(agentId: string): PickSetupStep {
  return { agent: agentId, name: `${agentId} step`, command: `run ${agentId}`, note: { en: 'note', tr: 'not' } };
}

function pickItem(setup: PickSetupStep[]): Item {
  const about = { what: 'ne', use: '', does: [], ask: '' };
  return makeItem({ id: 'zuv-pick:p', pick: makePick({ id: 'p', about: { en: about, tr: about }, setup }) });
}

describe('items', () => {
  it.each([
    ['owner/repo', 'a', 'n', { owner: 'owner', repository: 'repo' }],
    ['owner/repo/sub', 'a', 'n', { owner: 'owner', repository: 'repo' }],
    ['owner', 'a', 'n', { owner: 'owner', repository: 'n' }],
    ['', 'a', 'n', { owner: 'a', repository: 'n' }],
    ['/repo', 'a', 'n', { owner: 'a', repository: 'repo' }],
    ['owner/', 'a', 'n', { owner: 'owner', repository: 'n' }],
  ])('publisher of repo %j', (repo, author, name, publisher) => {
    expect(publisherOf(makeItem({ id: 'x', repo, author, name }))).toEqual(publisher);
  });

  it('installs in one click with a recipe or a live id; a pick with steps and no recipe is set up', () => {
    expect(isInstallable(makeItem({ id: 'x', install: { kind: 'skill' } }))).toBe(true);
    expect(isInstallable(makeItem({ id: 'zuv-live:abc' }))).toBe(true);
    expect(isInstallable(makeItem({ id: 'skill:a/b:c/SKILL.md' }))).toBe(false);
    expect(isSetupItem(pickItem([step('claude')]))).toBe(true);
    expect(isSetupItem(pickItem([]))).toBe(false);
  });

  it('describes in Turkish by pick, then summary, then description; in English by description', () => {
    const summarised = makeItem({ id: 'x', repo: 'anthropics/skills', name: 'pdf', description: 'PDF tools' });
    expect(describeItem(summarised)).toMatch(/^PDF dosyalarını/);
    expect(describeItem(summarised, 'en')).toBe('PDF tools');
    expect(describeItem(makeItem({ id: 'y', description: 'plain' }), 'tr')).toBe('plain');
    expect(describeItem(pickItem([]), 'tr')).toBe('ne');
  });
});

describe('labels', () => {
  it('labels categories and tags by language, unknown ones as given', () => {
    expect(categoryLabel('kod', 'en')).toBe('Coding');
    expect(categoryLabel('kod', 'tr')).toBe('Kodlama');
    expect(categoryLabel('unknown-key', 'en')).toBe('unknown-key');
    expect(categoryLabel('toString', 'en')).toBe('toString');
    expect(tagLabel('mcp-servers', 'tr')).toBe('MCP sunucuları');
    expect(tagLabel('web_dev-tools', 'en')).toBe('web dev tools');
  });

  const pairs: Array<[string, number]> = [
    ['claude', 9],
    ['', 5],
    ['zero', 0],
    ['nan', Number.NaN],
    ['design', 3],
  ];

  it.each([
    ['keeps only the ordinary tag', pairs, '', 7, [['design', 3]]],
    ['a selected generic tag comes second with its count', pairs, 'claude', 7, [['design', 3], ['claude', 9]]],
    ['a selected tag that was dropped as invalid stays out', pairs, 'zero', 7, [['design', 3]]],
    ['a repeated tag keeps its first place and last count', [['a', 1], ['b', 2], ['a', 4]], '', 7, [['a', 4], ['b', 2]]],
    ['a full list gives its last place to the selected tag', [['a', 1], ['b', 1], ['c', 1]], 'c', 2, [['a', 1], ['c', 1]]],
    ['limit 0 keeps only the selected tag', [['a', 1], ['b', 1]], 'b', 0, [['b', 1]]],
    ['a negative limit keeps none', [['a', 1], ['b', 1]], '', -3, []],
    ['a negative limit still shows the selected tag', [['a', 1], ['b', 1]], 'a', -1, [['a', 1]]],
  ] as const)('tag options: %s', (_name, given, selected, limit, expected) => {
    const options = tagOptions(given, selected, limit, 'en');
    expect(options.map((option) => [option.tag, option.count])).toEqual(expected);
  });

  it('labels the tag options', () => {
    expect(tagOptions([['design', 2], ['my_tag', 1]], '', 7, 'tr').map((option) => option.label)).toEqual(['Tasarım', 'my tag']);
  });
});

describe('picks copy', () => {
  it('holds the 16 picks of the program document, recipe-less and featured', () => {
    expect(embeddedPicks).toHaveLength(16);
    for (const item of embeddedPicks) {
      expect(item.id).toBe(`zuv-pick:${item.pick?.id}`);
      expect(item.install).toBeNull();
      expect(item.featured).toBe(true);
    }
  });

  const id = embeddedPicks[0]?.pick?.id ?? '';
  it.each([`zuv-pick:${id}`, `p:${id}`, `  ${id}\t`])('finds the pick for %j', (text) => {
    expect(findPick(text)?.pick?.id).toBe(id);
  });

  it.each(['', '  ', 'zuv-pick:', 'p:', 'zuv-pick:unknown'])('finds nothing for %j', (text) => {
    expect(findPick(text)).toBeUndefined();
  });
});

describe('setup planner', () => {
  const item = pickItem([step('project'), step('claude'), step('codex')]);
  const agents = [agent('cursor'), agent('codex'), agent('claude', false)];

  it.each([
    ['the chosen agent', { chosen: 'claude' }, 'claude'],
    ['a chosen agent without a step falls to the preferred', { chosen: 'cursor', preferred: ['gemini', 'claude'] }, 'claude'],
    ['the first detected agent with a step', {}, 'codex'],
    ['an unknown chosen agent with nothing else', { chosen: 'gemini' }, 'codex'],
  ])('picks %s', (_name, given, expected) => {
    expect(planSetup({ item, agents, native: true, ...given }).step?.agent).toBe(expected);
  });

  it('takes the first step in a browser, where nothing is detected', () => {
    const plan = planSetup({ item, agents, native: false });
    expect(plan.step?.agent).toBe('project');
    expect(plan.supported).toEqual([]);
    expect(plan.unsupported).toEqual([]);
  });

  it('splits the detected agents by whether they have a step', () => {
    const plan = planSetup({ item, agents, native: true });
    expect(plan.supported.map((entry) => entry.id)).toEqual(['codex']);
    expect(plan.unsupported.map((entry) => entry.id)).toEqual(['cursor']);
    expect(plan.library).toBe(false);
  });

  it('names a library when every step is for the project, and nothing without steps', () => {
    expect(planSetup({ item: pickItem([step('project')]), agents, native: true }).library).toBe(true);
    const none = planSetup({ item: makeItem({ id: 'x' }), agents, native: true });
    expect(none.step).toBeNull();
    expect(none.library).toBe(false);
  });
});
