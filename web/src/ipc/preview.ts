// The browser preview: in a plain browser the same page answers the catalogue reads from the
// preview catalogue shipped with the page (./preview-catalog.json) and keeps favourites and
// preferences in web storage.
import { pickText } from '../i18n/text';
import { SITE_URL, SKILLS_REGISTRY_URL } from '../config/build-settings';
import { embeddedPicks } from '../catalog/picks';
import { hasRecipe, queryPreviewItems } from '../catalog/preview-query';
import {
  PREVIEW_FAVORITES_KEY,
  PREVIEW_PREFERENCES_KEY,
  readPreviewFavorites,
  readPreviewPreferences,
  writeStoredJson,
} from '../catalog/stored';
import { safeHttpsUrl } from '../shell/links/safe-https-url';
import { AGENT_NAMES } from './agents';
import type {
  Agent,
  CatalogDocument,
  CatalogPage,
  Item,
  JsonValue,
  Overview,
  Preferences,
  Query,
  SourceAnswer,
} from './types';

const CATALOG_URL = './preview-catalog.json';
const PICK_PREFIX = 'zuv-pick:';
const TAG_LIMIT = 40;

let catalogLoad: Promise<CatalogDocument> | null = null;
let favorites: string[] = readPreviewFavorites();
let preferences: Preferences = readPreviewPreferences();

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');
}

const registrySkillPage = new RegExp(
  `^${escapeRegExp(SKILLS_REGISTRY_URL)}/([A-Za-z0-9_-]{1,64})/skills/([a-z0-9-]{1,64})$`,
);

/** The registry recipe of a skill published on the skills registry's web site, else null. */
export function previewRecipe(item: Item): JsonValue {
  if (item.type !== 'skill') return null;
  const match = registrySkillPage.exec(item.source);
  if (!match) return null;
  const owner = match[1] ?? '';
  const slug = match[2] ?? '';
  if (slug.startsWith('-') || slug.endsWith('-') || slug.includes('--')) return null;
  return { kind: 'skill', provider: 'clawhub', owner, slug };
}

async function fetchCatalog(): Promise<CatalogDocument> {
  const response = await fetch(CATALOG_URL);
  if (!response.ok) {
    throw new Error(
      pickText(`Catalog could not load (${response.status}).`, `Katalog yüklenemedi (${response.status}).`),
    );
  }
  const document = (await response.json()) as CatalogDocument;
  const fileItems = document.items
    .filter((item) => !item.id.startsWith(PICK_PREFIX))
    .map((item) => (item.install == null ? { ...item, install: previewRecipe(item) } : item));
  return { ...document, items: [...embeddedPicks, ...fileItems] };
}

/** The preview catalogue, loaded once and shared; a failed load is forgotten. */
export function loadPreviewCatalog(): Promise<CatalogDocument> {
  if (catalogLoad) return catalogLoad;
  const load = fetchCatalog();
  catalogLoad = load;
  load.catch(() => {
    if (catalogLoad === load) catalogLoad = null;
  });
  return load;
}

/** A filtered, sorted page of the preview catalogue; a page past the end gives the last one. */
export async function previewQuery(query: Query): Promise<CatalogPage> {
  const { items } = await loadPreviewCatalog();
  const kept = queryPreviewItems(items, query, favorites);
  const total = kept.length;
  const pageSize = query.pageSize;
  const lastPage = pageSize > 0 ? Math.floor(Math.max(0, total - 1) / pageSize) : 0;
  const page = Math.max(0, Math.min(query.page, lastPage));
  return { items: kept.slice(page * pageSize, (page + 1) * pageSize), total, page, pageSize };
}

/** [value, count] pairs, count descending, equal counts in order of first appearance. */
function countedPairs(values: Iterable<string>): Array<[string, number]> {
  const counts = new Map<string, number>();
  for (const value of values) counts.set(value, (counts.get(value) ?? 0) + 1);
  // Array.prototype.sort is stable: equal counts keep the order of first appearance.
  return [...counts.entries()].sort((a, b) => b[1] - a[1]);
}

function previewAgent(id: string, name: string): Agent {
  return {
    id,
    name,
    command: id,
    detected: false,
    evidence: pickText('Detected on desktop', 'Masaüstünde algılanır'),
    skillCount: 0,
    root: '',
    skills: '',
    config: '',
    binary: null,
  };
}

export async function previewOverview(): Promise<Overview> {
  const catalog = await loadPreviewCatalog();
  const items = catalog.items;
  return {
    total: items.length,
    skills: items.filter((item) => item.type === 'skill').length,
    mcp: items.filter((item) => item.type === 'mcp').length,
    installable: items.filter(hasRecipe).length,
    generatedAt: catalog.generatedAt,
    source: pickText('Browser preview catalog', 'Arayüz önizleme seçkisi'),
    agents: Object.entries(AGENT_NAMES).map(([id, name]) => previewAgent(id, name)),
    installed: [],
    history: [],
    favorites: [...favorites],
    preferences: { ...preferences },
    featured: items.filter((item) => item.featured),
    authors: countedPairs(items.map((item) => item.author)),
    categories: countedPairs(items.filter((item) => item.category !== '').map((item) => item.category)),
    tags: countedPairs(items.flatMap((item) => item.tags)).slice(0, TAG_LIMIT),
    stateDir: '',
    backups: 0,
  };
}

export async function previewItem(id: string): Promise<Item | null> {
  const { items } = await loadPreviewCatalog();
  return items.find((item) => item.id === id) ?? null;
}

function notInCatalog(): Error {
  return new Error(pickText('Catalog entry was not found.', 'Katalog kaydı bulunamadı.'));
}

function recipeOf(item: Item): Record<string, JsonValue> {
  const recipe = item.install;
  return typeof recipe === 'object' && recipe !== null && !Array.isArray(recipe) ? recipe : {};
}

function previewDocument(item: Item): string {
  return [
    `# ${item.name}`,
    item.description,
    `## ${pickText('Browser preview', 'Arayüz önizlemesi')}`,
    pickText(
      'This preview uses the catalog description. The desktop app loads README, SKILL.md and supporting files from the publisher.',
      'Bu önizleme katalog açıklamasını kullanır. Masaüstü uygulaması README, SKILL.md ve diğer dosyaları yayıncıdan yükler.',
    ),
  ].join('\n\n');
}

function sourceData(item: Item, section: string, path: string): unknown {
  const recipe = recipeOf(item);
  const directory = typeof recipe.directory === 'string' ? recipe.directory : '';
  const revision = typeof recipe.revision === 'string' ? recipe.revision : null;
  switch (section) {
    case 'external': {
      const config = recipe.config;
      const url =
        typeof config === 'object' && config !== null && !Array.isArray(config) && typeof config.url === 'string'
          ? config.url
          : null;
      return {
        kind: item.source.includes('clawhub') ? 'clawhub' : 'registry',
        title: item.name,
        summary: item.description,
        readme: null,
        version: null,
        changelog: null,
        license: item.license,
        stats: null,
        owner: item.author,
        updatedAt: null,
        remotes: url !== null ? [{ type: 'streamable-http', url }] : [],
        packages: [],
        repository: null,
        website: null,
        status: null,
      };
    }
    case 'overview':
      return {
        repo: item.repo,
        root: directory,
        revision: revision ?? '0'.repeat(40),
        pinned: revision !== null,
        description: item.description,
        defaultBranch: pickText('Preview', 'Önizleme'),
        license: item.license,
        url: item.source,
      };
    case 'files':
      return [
        {
          name: 'SKILL.md',
          path: directory !== '' ? `${directory}/SKILL.md` : 'SKILL.md',
          type: 'file',
          size: 0,
          url: item.source,
        },
      ];
    case 'file':
    case 'repo-readme':
      return { text: previewDocument(item), path: path !== '' ? path : 'README.md', url: item.source, size: 0 };
    default:
      return [];
  }
}

/** A source-reader answer made from the catalogue item of that id. */
export async function previewSource(id: string, section: string, path: string): Promise<SourceAnswer> {
  const item = await previewItem(id);
  if (!item) throw notInCatalog();
  return previewSourceAnswer(item, section, path);
}

/** A source-reader answer made from a catalogue item: its own texts, at once, marked as a preview. */
export function previewSourceAnswer(item: Item, section: string, path: string): SourceAnswer {
  return {
    data: sourceData(item, section, path),
    fetchedAt: Math.floor(Date.now() / 1000),
    stale: false,
    warning: pickText(
      'Browser preview. Live GitHub content loads in the desktop app.',
      'Arayüz önizlemesi · Canlı GitHub verisi yalnızca masaüstünde.',
    ),
  };
}

/** Opens an address in a new tab without opener and referrer. */
export function openInNewTab(url: string): void {
  window.open(url, '_blank', 'noopener,noreferrer');
}

/** The failure of an address that is not plain https. */
export function invalidSourceLink(): Error {
  return new Error(pickText('Invalid source link.', 'Geçersiz kaynak bağlantısı.'));
}

/**
 * Opens the site's home ("website") or the item's source page in a new tab. A source that is
 * not plain https is refused: the catalogue is outside data, and a javascript: or data: source
 * would run in the page's own tab.
 */
export async function previewOpenSource(id: string): Promise<void> {
  if (id === 'website') {
    openInNewTab(SITE_URL);
    return;
  }
  const item = await previewItem(id);
  if (!item) throw notInCatalog();
  const address = safeHttpsUrl(item.source);
  if (address === undefined) throw invalidSourceLink();
  openInNewTab(address);
}

/** Toggles the id in the preview favourites and answers the new list. */
export function previewFavorite(id: string): Promise<string[]> {
  const next = favorites.includes(id) ? favorites.filter((entry) => entry !== id) : [...favorites, id];
  if (!writeStoredJson(PREVIEW_FAVORITES_KEY, next)) {
    return Promise.reject(new Error(pickText('Could not save favorites. Try again.', 'Favoriler kaydedilemedi. Tekrar dene.')));
  }
  favorites = next;
  return Promise.resolve([...next]);
}

/** Stores the record unchanged as the preview preferences and answers it. */
export function previewPreferences(record: Preferences): Promise<Preferences> {
  if (!writeStoredJson(PREVIEW_PREFERENCES_KEY, record)) {
    return Promise.reject(
      new Error(
        pickText('Could not save preferences in this browser.', 'Tercihler tarayıcı depolamasına kaydedilemedi.'),
      ),
    );
  }
  preferences = record;
  return Promise.resolve(record);
}
