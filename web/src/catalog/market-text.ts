// Count and price texts shared by the storefront and the marketplace sections: credits, skills,
// steps, "and n more tools", and dollar amounts in the interface locale.
import { countLabel, localeTag, pickText } from '../i18n';
import { formatNumber } from '../i18n/format';

export function creditsText(count: number): string {
  return countLabel(count, ['credit', 'credits'], 'kredi');
}

export function skillsText(count: number): string {
  return countLabel(count, ['skill', 'skills'], 'skill');
}

export function stepsText(count: number): string {
  return countLabel(count, ['step', 'steps'], 'adım');
}

/** "3 steps · 9 skills". */
export function stepSkillText(steps: number, skills: number): string {
  return `${stepsText(steps)} · ${skillsText(skills)}`;
}

/** "500 credits every month" / "Her ay 500 kredi". */
export function monthlyCreditsText(count: number): string {
  return pickText(`${creditsText(count)} every month`, `Her ay ${formatNumber(count)} kredi`);
}

/** "and 2 more tools" / "ve 2 araç daha". */
export function moreToolsText(count: number): string {
  return pickText(`and ${countLabel(count, ['more tool', 'more tools'], '')}`, `ve ${formatNumber(count)} araç daha`);
}

/** A US-dollar amount in the locale's format: no decimals when whole, else two. */
export function usdText(amount: number): string {
  const whole = Number.isInteger(amount);
  return new Intl.NumberFormat(localeTag(), {
    style: 'currency',
    currency: 'USD',
    minimumFractionDigits: whole ? 0 : 2,
    maximumFractionDigits: whole ? 0 : 2,
  }).format(amount);
}
