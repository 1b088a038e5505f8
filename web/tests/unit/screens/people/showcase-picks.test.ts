// The showcase's shown picks: the pinned ones first, then those unpinned here that the showcase
// no longer holds, once each.
import { describe, expect, it } from 'vitest';
import type { ProfilePick } from '../../../../src/ipc/people-types';
import { shownPicks } from '../../../../src/screens/people/profile/showcase-picks';

const pick = (skill: string): ProfilePick => ({ skill, localId: null, title: skill, kind: 'skill', description: null, stars: null, price: null, agents: [] });

describe('shownPicks', () => {
  it.each<[string, string[], string[], [string, boolean][]]>([
    ['nothing', [], [], []],
    ['the showcase alone', ['a', 'b'], [], [['a', true], ['b', true]]],
    ['an unpinned pick after the pinned ones', ['a'], ['b'], [['a', true], ['b', false]]],
    ['an unpinned pick pinned again elsewhere shown once, as pinned', ['a', 'b'], ['b'], [['a', true], ['b', true]]],
    ['only unpinned picks', [], ['b', 'c'], [['b', false], ['c', false]]],
  ])('%s', (_case, pinned, unpinned, shown) => {
    expect(shownPicks(pinned.map(pick), unpinned.map(pick)).map((entry) => [entry.pick.skill, entry.pinned])).toEqual(shown);
  });
});
