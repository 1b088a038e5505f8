// Plan cards and credit packs from the site's settings: the offered ids only, their order, the
// price texts read as numbers, the built-in offers when the site names none.
import { describe, expect, it } from 'vitest';
import { BUILT_IN_PACKS, BUILT_IN_PLANS, buildPacks, buildPlans, priceNumber } from '../../../../src/screens/market/offers';
import type { SiteConfig, SitePlan } from '../../../../src/ipc/types';

const plan = (fields: Partial<SitePlan>): SitePlan => ({ name: '', credits: null, price: '', rank: 0, freeUnlocks: 0, ...fields });
const config = (fields: Partial<SiteConfig>): SiteConfig => ({
  plans: {},
  packs: {},
  payoutPerCredit: 0,
  commissionRate: 0,
  minPayoutCredits: 0,
  freeViews: 0,
  ...fields,
});

describe('priceNumber', () => {
  it.each<[string, number | null]>([
    ['$12', 12],
    ['12,50 USD', 12.5],
    ['US$ 9.99 / month', 9.99],
    ['from 5, then 7', 5],
    ['free', null],
    ['', null],
  ])('%s gives %s', (text, number) => {
    expect(priceNumber(text)).toBe(number);
  });
});

describe('buildPlans', () => {
  it('takes only plus, pro and max, by rank, with built-in figures where the site has none', () => {
    const built = buildPlans(
      config({
        plans: {
          max: plan({ name: 'Max', credits: 900, price: '$30', rank: 1 }),
          gold: plan({ name: 'Gold', rank: 0 }),
          pro: plan({ name: 'Pro+', credits: null, price: 'soon', rank: 3 }),
          plus: plan({ name: 'Plus', credits: 40, price: '12,50 USD', rank: 2 }),
        },
      }),
    );
    expect(built.live).toBe(true);
    expect(built.plans.map((card) => [card.id, card.name, card.credits, card.usd])).toEqual([
      ['max', 'Max', 900, 30],
      ['plus', 'Plus', 40, 12.5],
      ['pro', 'Pro+', 300, 12],
    ]);
    expect(built.plans[0]?.perks).toBe(BUILT_IN_PLANS[2]?.perks);
  });

  it('shows a single site plan alone', () => {
    const built = buildPlans(config({ plans: { pro: plan({ name: 'Pro', credits: 100, price: '$9' }) } }));
    expect(built).toMatchObject({ live: true, plans: [{ id: 'pro', credits: 100, usd: 9 }] });
  });

  it.each<[string, SiteConfig | null]>([
    ['no settings', null],
    ['no plans', config({})],
    ['only other plans', config({ plans: { gold: plan({ name: 'Gold' }) } })],
  ])('falls back to the built-in plans with %s', (_case, settings) => {
    expect(buildPlans(settings)).toEqual({ plans: BUILT_IN_PLANS, live: false });
  });
});

describe('buildPacks', () => {
  it('takes only k100, k300 and k700, by credits, noting a one-time pack of the site', () => {
    const packs = buildPacks(
      config({
        packs: {
          small: { credits: 50, price: '$5' },
          k700: { credits: 700, price: '$59' },
          k100: { credits: 100, price: 'ten dollars' },
          k300: { credits: 30, price: '$27' },
        },
      }),
    );
    expect(packs.map((pack) => [pack.id, pack.credits, pack.usd])).toEqual([
      ['k300', 30, 27],
      ['k100', 100, 6],
      ['k700', 700, 59],
    ]);
    expect(packs[1]?.note).toEqual(BUILT_IN_PACKS[0]?.note);
  });

  it('falls back to the built-in packs without any offered id', () => {
    expect(buildPacks(config({ packs: { small: { credits: 50, price: '$5' } } }))).toBe(BUILT_IN_PACKS);
  });
});
