// The site's bundle answers as the marketplace reads them: `site_bundles` and `site_bundle` pass
// the site's JSON through, so every field is checked here and a wrong one taken as absent. A list
// answer that is not an array (null, an object) reads as no bundles.

export interface BundleSkill {
  id: string;
  title: string;
  owned: boolean;
  summary: string;
  price: number | null;
  agents: string[];
}

export interface BundleEntry {
  id: string;
  title: string;
  summary: string;
  owner: string;
  items: number | null;
  price: number | null;
  save: number | null;
}

export interface BundleDetail extends BundleEntry {
  cost: number | null;
  owned: boolean;
  mine: boolean;
  page: number;
  more: boolean;
  skills: BundleSkill[];
}

type Fields = Record<string, unknown>;

const text = (fields: Fields, key: string): string => (typeof fields[key] === 'string' ? (fields[key] as string) : '');
const count = (fields: Fields, key: string): number | null => {
  const value = fields[key];
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
};
const flag = (fields: Fields, key: string): boolean => fields[key] === true;
const isFields = (value: unknown): value is Fields => typeof value === 'object' && value !== null && !Array.isArray(value);

export function readBundleEntry(value: unknown): BundleEntry | null {
  if (!isFields(value) || typeof value.id !== 'string' || value.id === '') return null;
  return {
    id: value.id,
    title: text(value, 'title') || value.id,
    summary: text(value, 'summary'),
    owner: text(value, 'owner'),
    items: count(value, 'items'),
    price: count(value, 'price'),
    save: count(value, 'save'),
  };
}

export function readBundleList(value: unknown): BundleEntry[] {
  if (!Array.isArray(value)) return [];
  return value.map(readBundleEntry).filter((entry): entry is BundleEntry => entry !== null);
}

function readSkill(value: unknown): BundleSkill | null {
  if (!isFields(value) || typeof value.id !== 'string') return null;
  const agents = Array.isArray(value.agents) ? value.agents.filter((agent): agent is string => typeof agent === 'string') : [];
  return {
    id: value.id,
    title: text(value, 'title') || value.id,
    owned: flag(value, 'owned'),
    summary: text(value, 'summary'),
    price: count(value, 'price'),
    agents,
  };
}

/** A detail of the bundle `id`; none when the answer is no bundle. */
export function readBundleDetail(value: unknown): BundleDetail | null {
  const entry = readBundleEntry(value);
  if (!entry || !isFields(value)) return null;
  const page = count(value, 'page');
  return {
    ...entry,
    cost: count(value, 'cost'),
    owned: flag(value, 'owned'),
    mine: flag(value, 'mine'),
    page: page !== null && page >= 1 ? Math.floor(page) : 1,
    more: flag(value, 'more'),
    skills: Array.isArray(value.skills) ? value.skills.map(readSkill).filter((skill): skill is BundleSkill => skill !== null) : [],
  };
}

/** Whether the sheet's bundle is a detail already (an answer of `site_bundle`). */
export function isDetailAnswer(value: unknown): boolean {
  return isFields(value) && Array.isArray(value.skills);
}

/** What a partly owned bundle costs this user: a cost above 0 and below the full price; else none. */
export function partlyOwnedCost(detail: BundleDetail): number | null {
  const { owned, cost, price } = detail;
  return !owned && cost !== null && price !== null && cost > 0 && cost < price ? cost : null;
}
