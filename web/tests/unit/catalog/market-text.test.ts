// The count and price texts the storefront shares with the marketplace sections.
import { afterEach, describe, expect, it } from 'vitest';
import { creditsText, monthlyCreditsText, moreToolsText, skillsText, stepSkillText, stepsText, usdText } from '../../../src/catalog/market-text';
import { setLanguage } from '../../../src/i18n';

afterEach(() => setLanguage('en'));

describe('market texts', () => {
  it.each<[string, () => string, string, string]>([
    ['one credit', () => creditsText(1), '1 credit', '1 kredi'],
    ['many credits, grouped', () => creditsText(12500), '12,500 credits', '12.500 kredi'],
    ['one skill', () => skillsText(1), '1 skill', '1 skill'],
    ['steps', () => stepsText(5), '5 steps', '5 adım'],
    ['steps and skills', () => stepSkillText(1, 3), '1 step · 3 skills', '1 adım · 3 skill'],
    ['monthly credits', () => monthlyCreditsText(1000), '1,000 credits every month', 'Her ay 1.000 kredi'],
    ['one more tool', () => moreToolsText(1), 'and 1 more tool', 've 1 araç daha'],
    ['more tools', () => moreToolsText(3), 'and 3 more tools', 've 3 araç daha'],
  ])('%s', (_what, text, english, turkish) => {
    setLanguage('en');
    expect(text()).toBe(english);
    setLanguage('tr');
    expect(text()).toBe(turkish);
  });

  it('writes whole dollar amounts without decimals and others with two, in the locale', () => {
    setLanguage('en');
    expect(usdText(12)).toBe('$12');
    expect(usdText(9.5)).toBe('$9.50');
    expect(usdText(1234.99)).toBe('$1,234.99');
    setLanguage('tr');
    expect(usdText(12)).toBe(new Intl.NumberFormat('tr-TR', { style: 'currency', currency: 'USD', maximumFractionDigits: 0 }).format(12));
    expect(usdText(9.5)).toMatch(/9,50/);
  });
});
