// How much an item's install is vouched for, as the hero's trust badge and the "Before
// installing" card say it.
import { pickText } from '../../i18n';
import type { Item } from '../../ipc';
import { recipeOf } from './source-data';

export type InstallTrustKind = 'agent' | 'pinned' | 'remote' | 'registry' | 'catalog' | 'unverified';

const LIVE_PREFIX = 'zuv-live:';

export function hasOfficialSetup(item: Pick<Item, 'pick'>): boolean {
  return Array.isArray(item.pick?.setup) && item.pick.setup.length > 0;
}

export function installTrustKind(item: Pick<Item, 'install' | 'pick' | 'id'>): InstallTrustKind {
  const recipe = recipeOf(item.install);
  if (recipe === null) {
    if (hasOfficialSetup(item)) return 'agent';
    return item.id.startsWith(LIVE_PREFIX) ? 'catalog' : 'unverified';
  }
  if (typeof recipe.revision === 'string') return 'pinned';
  return recipe.kind === 'mcp' ? 'remote' : 'registry';
}

export interface TrustText {
  label: string;
  detail: string;
}

const TRUST_TEXTS: Readonly<Record<InstallTrustKind, readonly [string, string, string, string]>> = {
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

export function installTrustText(kind: InstallTrustKind): TrustText {
  const [label, labelTr, detail, detailTr] = TRUST_TEXTS[kind];
  return { label: pickText(label, labelTr), detail: pickText(detail, detailTr) };
}

/** The last sentence of "Before installing": what the user checks for this kind of install. */
export function beforeInstallingAdvice(item: Pick<Item, 'install' | 'pick'>): string {
  if (recipeOf(item.install) !== null) {
    return pickText(
      'Check the files and the install plan. ZUV writes only to the folders shown under Install to.',
      'Dosyaları ve kurulum planını kontrol et. ZUV yalnız “Kurulacak ajanlar” altında görünen klasörlere yazar.',
    );
  }
  if (hasOfficialSetup(item)) {
    return pickText(
      'Run the official command in the agent you choose under Install through your agent. ZUV changes no files; the agent installs it.',
      'Komutu “Ajanınla kur” altında seçtiğin ajanda çalıştır. ZUV dosyalarına dokunmaz; kurulumu ajan yapar.',
    );
  }
  return pickText(
    'This tool has no one-click recipe. Read the publisher’s instructions before installing it by hand.',
    'Bu aracın tek tıkla kurulum tarifi yok. Elle kurmadan önce yayıncının talimatlarını oku.',
  );
}
