// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { reloadLanguageForTests, setLanguage } from '../../../src/i18n/language';
import { countLabel, countNoun, pickText } from '../../../src/i18n/text';

const SKILL = ['skill', 'skills'] as const;

describe('text pairs', () => {
  beforeEach(() => {
    localStorage.clear();
    reloadLanguageForTests();
  });

  it('picks the text of the current language when called', () => {
    expect(pickText('Today', 'Bugün')).toBe('Today');
    setLanguage('tr');
    expect(pickText('Today', 'Bugün')).toBe('Bugün');
  });

  it.each([
    ['en', 1, false, '1 skill'],
    ['en', 1234, false, '1,234 skills'],
    ['en', 1, true, '1+ skills'],
    ['en', 0, false, '0 skills'],
    ['tr', 1234, false, '1.234 skill'],
    ['tr', 0, false, '0 skill'],
    ['tr', 1, true, '1+ skill'],
  ] as const)('countLabel in %s of %d (plus %s) is "%s"', (language, count, plus, expected) => {
    setLanguage(language);
    expect(countLabel(count, SKILL, 'skill', plus)).toBe(expected);
  });

  it('keeps the Turkish noun singular after a number', () => {
    expect(countLabel(3, ['GitHub star', 'GitHub stars'], 'GitHub yıldızı')).toBe('3 GitHub stars');
    setLanguage('tr');
    expect(countLabel(3, ['GitHub star', 'GitHub stars'], 'GitHub yıldızı')).toBe('3 GitHub yıldızı');
  });

  it('gives the noun alone by the same rule', () => {
    expect(countNoun(1, ['vote', 'votes'], 'oy')).toBe('vote');
    expect(countNoun(2, ['vote', 'votes'], 'oy')).toBe('votes');
    setLanguage('tr');
    expect(countNoun(1, ['vote', 'votes'], 'oy')).toBe('oy');
  });
});
