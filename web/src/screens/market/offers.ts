// The plan cards and credit packs of the pricing section, built from the site's settings: only
// the plan ids "plus", "pro" and "max" (by rank) and the pack ids "k100", "k300" and "k700" (by
// credits) are offered; without any of them the built-in ones stand in, and their prices count as
// not live.
import type { SiteConfig, SitePack, SitePlan } from '../../ipc/types';

/** An English and a Turkish text, chosen when shown. */
export type TextPair = readonly [string, string];

export interface PlanCard {
  id: string;
  name: string;
  credits: number;
  usd: number;
  perks: readonly TextPair[];
}

export interface CreditPack {
  id: string;
  credits: number;
  usd: number;
  note: TextPair;
}

export const FEATURED_PLAN = 'pro';

const RENEWS: TextPair = ['Credits renew every month', 'Kredi her ay yenilenir'];

export const BUILT_IN_PLANS: readonly PlanCard[] = [
  { id: 'plus', name: 'Plus', credits: 100, usd: 5, perks: [['Start with small bundles', 'Küçük paketlerle başla'], RENEWS] },
  {
    id: 'pro',
    name: 'Pro',
    credits: 300,
    usd: 12,
    perks: [['A few bundles and publisher products a month', 'Ayda birkaç paket ve yayıncı ürünü'], RENEWS],
  },
  {
    id: 'max',
    name: 'Max',
    credits: 800,
    usd: 25,
    perks: [['Unlock 4 paid skills free every month', 'Her ay 4 ücretli skill’i ücretsiz aç'], RENEWS],
  },
];

export const BUILT_IN_PACKS: readonly CreditPack[] = [
  { id: 'k100', credits: 100, usd: 6, note: ['Finish a bundle or two', 'Bir iki paketi tamamla'] },
  { id: 'k300', credits: 300, usd: 15, note: ['The most flexible top-up', 'En esnek ek kredi'] },
  { id: 'k700', credits: 700, usd: 30, note: ['For a busy month of work', 'Yoğun üretim dönemi için'] },
];

const ONE_TIME: TextPair = ['One-time credits', 'Tek seferlik kredi'];

/** The first run of digits, with a "." or "," and more digits, as a number; none without one. */
export function priceNumber(text: string): number | null {
  const found = /\d+(?:[.,]\d+)?/.exec(text);
  return found ? Number(found[0].replace(',', '.')) : null;
}

function finite(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

function offered<T>(map: Record<string, T> | undefined, ids: readonly string[]): [string, T][] {
  if (!map || typeof map !== 'object') return [];
  return ids.filter((id) => Object.hasOwn(map, id)).map((id) => [id, map[id] as T]);
}

export interface Plans {
  plans: readonly PlanCard[];
  /** The site's own plans; false when the built-in ones stand in. */
  live: boolean;
}

export function buildPlans(config: SiteConfig | null | undefined): Plans {
  const found = offered<Partial<SitePlan>>(config?.plans, ['plus', 'pro', 'max']);
  if (found.length === 0) return { plans: BUILT_IN_PLANS, live: false };
  const rank = (plan: Partial<SitePlan>) => finite(plan.rank) ?? 0;
  const plans = [...found]
    .sort(([, a], [, b]) => rank(a) - rank(b))
    .map(([id, plan]): PlanCard => {
      const known = BUILT_IN_PLANS.find((card) => card.id === id);
      return {
        id,
        name: typeof plan.name === 'string' ? plan.name : (known?.name ?? id),
        credits: finite(plan.credits) ?? known?.credits ?? 0,
        usd: priceNumber(typeof plan.price === 'string' ? plan.price : '') ?? known?.usd ?? 0,
        perks: known?.perks ?? [],
      };
    });
  return { plans, live: true };
}

export function buildPacks(config: SiteConfig | null | undefined): readonly CreditPack[] {
  const found = offered<Partial<SitePack>>(config?.packs, ['k100', 'k300', 'k700']);
  if (found.length === 0) return BUILT_IN_PACKS;
  return found
    .map(([id, pack]): CreditPack => {
      const known = BUILT_IN_PACKS.find((item) => item.id === id);
      return {
        id,
        credits: finite(pack.credits) ?? known?.credits ?? 0,
        usd: priceNumber(typeof pack.price === 'string' ? pack.price : '') ?? known?.usd ?? 0,
        note: known?.note ?? ONE_TIME,
      };
    })
    .sort((a, b) => a.credits - b.credits);
}
