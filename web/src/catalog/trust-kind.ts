// How far an item's install is vouched for: the one rule behind the cards' trust badge, the
// tool dialog's trust wording and the source screen's hero. First match wins.
import type { Item, JsonValue } from '../ipc/types';
import { pickText } from '../i18n/text';

export type TrustKind = 'agent' | 'pinned' | 'remote' | 'registry' | 'catalog' | 'unverified';

const LIVE_PREFIX = 'zuv-live:';

/** The install recipe as an object, or null when the item has none (or a value that is none). */
export function recipeObject(install: JsonValue | undefined): Record<string, JsonValue> | null {
  return typeof install === 'object' && install !== null && !Array.isArray(install) ? install : null;
}

export function hasSetupSteps(item: Pick<Item, 'pick'>): boolean {
  return Array.isArray(item.pick?.setup) && item.pick.setup.length > 0;
}

export function trustKind(item: Pick<Item, 'install' | 'pick' | 'id'>): TrustKind {
  const recipe = recipeObject(item.install);
  if (recipe === null) {
    if (hasSetupSteps(item)) return 'agent';
    return item.id.startsWith(LIVE_PREFIX) ? 'catalog' : 'unverified';
  }
  if (typeof recipe.revision === 'string') return 'pinned';
  return recipe.kind === 'mcp' ? 'remote' : 'registry';
}

export interface TrustText {
  label: string;
  detail: string;
}

const TRUST_TEXTS: Readonly<Record<TrustKind, readonly [string, string, string, string]>> = {
  pinned: [
    'Pinned source',
    'Sabit kaynak',
    'The install recipe points at one exact commit.',
    'Kurulum tarifi tek bir commit’e sabitlenir.',
  ],
  remote: [
    'HTTPS recipe',
    'HTTPS tarifi',
    'Adds a remote HTTPS endpoint to the agent config.',
    'Ajan ayarına uzak bir HTTPS bağlantısı ekler.',
  ],
  registry: [
    'Registry recipe',
    'Kayıt defteri tarifi',
    'The current version is fetched from the registry at install time.',
    'Güncel sürüm kurulum sırasında kayıt defterinden alınır.',
  ],
  catalog: [
    'ZUV catalog',
    'ZUV kataloğu',
    'The install recipe is read from its catalog page when you install.',
    'Kurulum tarifi, kurarken katalog sayfasından okunur.',
  ],
  agent: [
    'Official setup',
    'Resmî kurulum',
    'Installed through the agent with the publisher’s official command. The app runs nothing.',
    'Yayıncının resmî komutuyla ajanın kendisinden kurulur. Uygulama hiçbir şey çalıştırmaz.',
  ],
  unverified: [
    'Unverified',
    'Doğrulanmadı',
    'No one-click install recipe has been confirmed. Inspect the source first.',
    'Tek tıkla kurulum tarifi doğrulanmadı. Önce kaynağı incele.',
  ],
};

/** The kind's label and detail as the tool dialog and the tool page word them. */
export function trustText(kind: TrustKind): TrustText {
  const [label, labelTr, detail, detailTr] = TRUST_TEXTS[kind];
  return { label: pickText(label, labelTr), detail: pickText(detail, detailTr) };
}

