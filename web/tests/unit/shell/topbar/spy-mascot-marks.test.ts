// The scroll spy's choice of section, the mascot's walk, the unread marks and the install ring.
import { describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import { walkPositions } from '../../../../src/shell/topbar/dock-mascot';
import { ringOffset } from '../../../../src/shell/topbar/install-ring';
import { spySection, type SpyReading } from '../../../../src/shell/topbar/scroll-spy';
import { unreadMarkTexts } from '../../../../src/shell/topbar/unread-marks';

const sections = (tops: number[]) => tops.map((top, index) => ({ id: ['picks', 'bundles', 'plans'][index] ?? `s${index}`, top }));
const reading = (tops: number[], extra: Partial<SpyReading> = {}): SpyReading => ({ sections: sections(tops), line: 172, atBottom: false, bottomEdge: 980, ...extra });

describe('spySection', () => {
  it.each<[string, SpyReading, string | null, { section: string; clicked: string | null }]>([
    ['the last section whose top has passed the line', reading([-800, 100, 900]), null, { section: 'bundles', clicked: null }],
    ['a top exactly on the line counts', reading([-800, 172, 900]), null, { section: 'bundles', clicked: null }],
    ['the first section when none reached the line', reading([300, 900, 1800]), null, { section: 'picks', clicked: null }],
    ['leaving the bottom forgets the clicked section', reading([-800, 100, 900]), 'plans', { section: 'bundles', clicked: null }],
    ['at the bottom the last visible section wins', reading([-1600, -700, 400], { atBottom: true }), null, { section: 'plans', clicked: null }],
    ['at the bottom a clicked visible section stays', reading([-1600, 100, 400], { atBottom: true }), 'bundles', { section: 'bundles', clicked: 'bundles' }],
    ['a clicked section above the line section gives way', reading([-1600, 100, 400], { atBottom: true }), 'picks', { section: 'plans', clicked: 'picks' }],
    ['a clicked section below the edge gives way', reading([-1600, -700, 1200], { atBottom: true }), 'plans', { section: 'bundles', clicked: 'plans' }],
  ])('%s', (_, given, clicked, expected) => {
    expect(spySection(given, clicked, 'picks')).toEqual(expected);
  });
});

describe('walkPositions', () => {
  it.each([
    ['a short walk takes five steps', 0, 20, 5],
    ['28 px a step', 0, 196, 7],
    ['a long walk takes twelve', 400, 0, 12],
  ])('%s', (_, from, to, steps) => {
    const positions = walkPositions(from, to, 1);
    expect(positions).toHaveLength(steps);
    expect(positions.at(-1)).toBe(to);
    const moves = positions.map((position, index) => Math.abs(position - (positions[index - 1] ?? from)));
    // Ease-out: every step covers no more ground than the one before.
    expect(moves.every((move, index) => index === 0 || move <= (moves[index - 1] ?? 0) + 1)).toBe(true);
  });

  it('snaps every position to device pixels', () => {
    for (const position of walkPositions(3, 170, 1.5)) expect(Number.isInteger(position * 1.5)).toBe(true);
  });
});

describe('unreadMarkTexts', () => {
  it.each([
    [{ communities: 0, dm: 0 }, 'en', null],
    [{ communities: 3, dm: 0 }, 'en', { community: 'unread chat', sections: { 'community:mine': 'unread chat' }, messages: null }],
    [{ communities: 0, dm: 1 }, 'en', { community: 'unread messages', sections: { 'community:messages': 'unread messages' }, messages: 'unread messages' }],
    [
      { communities: 1, dm: 2 },
      'tr',
      {
        community: 'okunmamış sohbet ve okunmamış mesaj',
        sections: { 'community:mine': 'okunmamış sohbet', 'community:messages': 'okunmamış mesaj' },
        messages: 'okunmamış mesaj',
      },
    ],
  ] as const)('%o in %s', (counts, language, expected) => {
    setLanguage(language);
    expect(unreadMarkTexts(counts)).toEqual(expected);
    setLanguage('en');
  });
});

describe('ringOffset', () => {
  const circumference = 2 * Math.PI * 6.25;
  it.each([
    [null, circumference * 0.75],
    [0, circumference],
    [100, 0],
    [140, 0],
  ])('%s %%', (percent, offset) => {
    expect(ringOffset(percent)).toBeCloseTo(offset);
  });
});
