// The picture of each catalogue category and site slug: a prop icon on a field colour with an
// accent colour, both named after the illustration tokens.
import type { PropName } from './pixel-prop';

export type IllustrationName = 'tangerine' | 'ember' | 'sand' | 'rose' | 'moss' | 'teal' | 'sky' | 'ink';

export interface CategoryArt {
  prop: PropName;
  field: IllustrationName;
  accent: IllustrationName;
}

const CATEGORY_ART: Readonly<Record<string, CategoryArt>> = {
  ajan: { prop: 'robot', field: 'sky', accent: 'tangerine' },
  veri: { prop: 'chart', field: 'moss', accent: 'tangerine' },
  finans: { prop: 'coins', field: 'teal', accent: 'sand' },
  kod: { prop: 'terminal', field: 'teal', accent: 'moss' },
  pazarlama: { prop: 'megaphone', field: 'sand', accent: 'tangerine' },
  icerik: { prop: 'pencil', field: 'sky', accent: 'tangerine' },
  devops: { prop: 'server', field: 'moss', accent: 'tangerine' },
  guvenlik: { prop: 'shield', field: 'teal', accent: 'sand' },
  sosyal: { prop: 'social', field: 'rose', accent: 'tangerine' },
  video: { prop: 'clapper', field: 'rose', accent: 'tangerine' },
  hedef: { prop: 'target', field: 'moss', accent: 'ember' },
  is: { prop: 'briefcase', field: 'sky', accent: 'ember' },
  gunluk: { prop: 'mug', field: 'rose', accent: 'sand' },
  modelleme: { prop: 'cube', field: 'sand', accent: 'sky' },
  site: { prop: 'browser', field: 'tangerine', accent: 'sky' },
  iletisim: { prop: 'envelope', field: 'sky', accent: 'sand' },
  eticaret: { prop: 'bag', field: 'sand', accent: 'rose' },
  egitim: { prop: 'book', field: 'moss', accent: 'sand' },
  saglik: { prop: 'heart', field: 'sky', accent: 'ember' },
  diger: { prop: 'box', field: 'sand', accent: 'tangerine' },
};

/** Every category with a picture of its own, in the table's order. */
export const artCategories: readonly string[] = Object.keys(CATEGORY_ART);

const FALLBACK_CATEGORY = 'diger';

/** The picture of `category`; "diger"'s for an empty or unknown category. */
export function categoryArt(category: string): CategoryArt {
  const key = category === '' ? FALLBACK_CATEGORY : category;
  return (Object.hasOwn(CATEGORY_ART, key) ? CATEGORY_ART[key] : CATEGORY_ART[FALLBACK_CATEGORY]) as CategoryArt;
}

const SLUG_PROPS: Readonly<Record<string, PropName>> = {
  instagram: 'instagram',
  'sosyal-medya': 'social',
  pazarlama: 'megaphone',
  'siber-guvenlik': 'shield',
  'hedef-takibi': 'target',
  'site-yapimi': 'browser',
  modelleme: 'cube',
  'icerik-uretimi': 'pencil',
  'veri-analizi': 'chart',
};

/** The prop of a site slug; pencil for any slug without one. */
export function slugProp(slug: string): PropName {
  return Object.hasOwn(SLUG_PROPS, slug) ? (SLUG_PROPS[slug] as PropName) : 'pencil';
}

/** The CSS reference of an illustration colour token. */
export function illustrationColor(name: string): string {
  return `var(--sys-ill-${name})`;
}
