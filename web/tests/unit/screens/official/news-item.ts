// Official content records with every field empty but those given, for the official tab tests.
import type { NewsItem, PickCard } from '../../../../src/ipc/official-types';

export function newsItem(fields: Partial<NewsItem> & Pick<NewsItem, 'kind' | 'id' | 'at'>): NewsItem {
  return {
    slug: null,
    title: null,
    description: null,
    category: null,
    repo: null,
    stars: null,
    price: null,
    agents: [],
    power: null,
    postType: null,
    body: null,
    likes: 0,
    replies: 0,
    product: null,
    author: null,
    tier: null,
    skill: null,
    version: null,
    note: null,
    bench: null,
    name: null,
    about: null,
    avatar: null,
    cover: null,
    members: null,
    visibility: null,
    ...fields,
  };
}

export const author = (fields: Partial<NonNullable<NewsItem['author']>> = {}): NonNullable<NewsItem['author']> => ({
  id: 'u1',
  name: 'Ada',
  handle: 'ada',
  mate: null,
  avatar: null,
  verified: false,
  staff: false,
  ...fields,
});

/** A pick card with every field empty but those given. */
export const pickCard = (fields: Partial<PickCard> = {}): PickCard => ({
  id: null,
  slug: null,
  recordType: null,
  title: null,
  description: null,
  summary: null,
  category: null,
  repo: null,
  stars: null,
  price: null,
  kind: null,
  owner: null,
  agents: [],
  power: null,
  ...fields,
});
