// The Today landing's fields to browse by and its cue.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../../../src/i18n';
import { cueText, landingFields } from '../../../../../src/screens/catalog/stories/today-landing';

afterEach(() => setLanguage('en'));

describe('the fields to browse by', () => {
  const categories: Array<[string, number]> = [
    ['', 9],
    ['veri', 8],
    ['diger', 7],
    ['kod', 6],
    ['sosyal', 5],
    ['video', 4],
    ['hedef', 3],
    ['site', 2],
    ['is', 1],
  ];

  it('takes the overview’s categories without the empty one and "diger": three beside the chart, else six', () => {
    expect(landingFields(categories, true)).toEqual(['veri', 'kod', 'sosyal']);
    expect(landingFields(categories, false)).toEqual(['veri', 'kod', 'sosyal', 'video', 'hedef', 'site']);
  });

  it('falls back to the fixed fields when fewer than three remain', () => {
    expect(landingFields([['', 3], ['diger', 2], ['veri', 1], ['kod', 1]], false)).toEqual(['kod', 'ajan', 'icerik', 'veri', 'devops', 'guvenlik']);
  });
});

describe('the cue', () => {
  it.each<[Parameters<typeof cueText>[0], string, string]>([
    [{ count: 1, capped: false }, 'All 1 tool', 'Tüm araçlar (1)'],
    [{ count: 1234, capped: false }, 'All 1,234 tools', 'Tüm araçlar (1.234)'],
    [{ count: 2400, capped: true }, 'All 2,400+ tools', 'Tüm araçlar (2.400+)'],
    [null, 'All tools', 'Tüm araçlar'],
  ])('%j', (count, english, turkish) => {
    setLanguage('en');
    expect(cueText(count)).toBe(english);
    setLanguage('tr');
    expect(cueText(count)).toBe(turkish);
  });
});
