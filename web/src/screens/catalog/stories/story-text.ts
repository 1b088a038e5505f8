// The texts of a story in the interface language, and which of its items one click installs.
import type { Item, LocalizedText } from '../../../ipc/types';
import { getLanguage, pickText } from '../../../i18n';
import { isInstallable } from '../../../catalog/item-rules';

export function localText(text: LocalizedText): string {
  return getLanguage() === 'tr' ? text.tr : text.en;
}

export function installableItems(items: readonly Item[]): Item[] {
  return items.filter(isInstallable);
}

/** "Get all 4" / "4 aracın hepsini al". */
export function getAllText(count: number): string {
  return pickText(`Get all ${count}`, `${count} aracın hepsini al`);
}

/** "Open {name}" / "{name} aç". */
export function openText(name: string): string {
  return pickText(`Open ${name}`, `${name} aç`);
}
