// How much an item's install is vouched for, as the hero's trust badge and the "Before
// installing" card say it.
import { pickText } from '../../i18n';
import type { Item } from '../../ipc';
import { hasSetupSteps, type TrustKind, trustKind, trustText } from '../../catalog/trust-kind';
import { recipeOf } from './source-data';

export type InstallTrustKind = TrustKind;

export const hasOfficialSetup = hasSetupSteps;
export const installTrustKind = trustKind;
export const installTrustText = trustText;
export type { TrustText } from '../../catalog/trust-kind';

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
