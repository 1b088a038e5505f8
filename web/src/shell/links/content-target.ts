// Where a feed entry or a staff pick points: the one rule of the news, the picks and the update
// views. Identifiers from the site pass their checks before they become a target; one that
// fails gives no target, and the entry is shown without its open button.
import { SITE_URL } from '../../config/build-settings';
import type { ContentTarget } from './content-actions';

const LIVE_PREFIX = 'zuv-live:';
const TOOL_SLUG = /^[A-Za-z0-9][\w.-]{0,159}$/;
const SITE_ID = /^[A-Za-z0-9_-]{1,120}$/;

type Text = string | null | undefined;

/** What the rule reads of a feed entry. */
export interface ContentEntry {
  kind: string;
  id: string;
  slug?: Text;
  skill?: Text;
  title?: Text;
  product?: { id?: Text } | null;
  author?: { id?: Text; handle?: Text } | null;
}

/** What the rule reads of a staff pick. */
export interface PickEntry {
  skill: string;
  card?: { id?: Text; slug?: Text; title?: Text } | null;
}

const given = (text: Text): string | null => (text === null || text === undefined || text === '' ? null : text);

/** The rest of `text` after `prefix`, when it begins with it. */
function after(text: Text, prefix: string): string | null {
  return text?.startsWith(prefix) ? given(text.slice(prefix.length)) : null;
}

export function toolTarget(slug: Text): ContentTarget | null {
  return slug && TOOL_SLUG.test(slug) ? { kind: 'tool', id: `${LIVE_PREFIX}${slug}` } : null;
}

export function productTarget(id: Text): ContentTarget | null {
  return id && SITE_ID.test(id) ? { kind: 'product', id } : null;
}

export function bundleTarget(id: Text, title: Text): ContentTarget | null {
  return id && SITE_ID.test(id) ? { kind: 'bundle', id, title: title ?? '' } : null;
}

function findTarget(slug: Text): ContentTarget | null {
  return slug && TOOL_SLUG.test(slug) ? { kind: 'find', slug } : null;
}

/** The site's page of a community. */
export function communityPageUrl(slug: string): string {
  return `${SITE_URL}/c/${encodeURIComponent(slug)}`;
}

/** The site's page of a person: by handle, else by id; none without either. */
export function personPageUrl(person: { id?: Text; handle?: Text }): string | null {
  const key = (person.handle ?? '').trim() || (person.id ?? '').trim();
  return key ? `${SITE_URL}/u/${encodeURIComponent(key)}` : null;
}

/** The target of a news or update entry, by its kind; null when it has none. */
export function contentActionTarget(entry: ContentEntry): ContentTarget | null {
  switch (entry.kind) {
    case 'skill':
    case 'mcp':
    case 'repo':
      return toolTarget(given(entry.slug) ?? given(entry.id));
    case 'guncelleme':
      return toolTarget(given(entry.slug) ?? after(entry.skill, 'k:'));
    case 'urun':
    case 'surum':
      return productTarget(given(entry.product?.id) ?? after(entry.skill, 'u:'));
    case 'paket':
      return bundleTarget(entry.id, entry.title);
    case 'topluluk': {
      const slug = given(entry.slug);
      return slug && SITE_ID.test(slug) ? { kind: 'link', url: communityPageUrl(slug) } : null;
    }
    case 'duyuru': {
      const product = given(entry.product?.id);
      if (product) return productTarget(product);
      const page = entry.author ? personPageUrl(entry.author) : null;
      return page ? { kind: 'link', url: `${page}#post-${encodeURIComponent(entry.id)}` } : null;
    }
    default:
      return null;
  }
}

/** The target of a skill update's key: a catalogue tool for "k:", a product page for "u:". */
export function skillKeyTarget(key: string): ContentTarget | null {
  if (key.startsWith('k:')) return toolTarget(key.slice(2));
  if (key.startsWith('u:')) return productTarget(key.slice(2));
  return null;
}

/** The target of a staff pick, by its key's prefix; the card's own id wins over the key's. */
export function pickActionTarget(pick: PickEntry): ContentTarget | null {
  const card = pick.card ?? {};
  const prefix = pick.skill.slice(0, 2);
  const rest = after(pick.skill, prefix);
  switch (prefix) {
    case 'p:':
      return findTarget(given(card.id) ?? rest);
    case 'k:':
      return toolTarget(given(card.slug) ?? rest);
    case 'u:':
      return productTarget(given(card.id) ?? rest);
    case 'b:':
      return bundleTarget(given(card.id) ?? rest, card.title);
    default:
      return null;
  }
}
