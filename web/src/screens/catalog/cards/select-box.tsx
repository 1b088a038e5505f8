// The check box that ticks an item for a batch install.
import { pickText } from '../../../i18n';
import type { Item } from '../../../ipc';
import { hasRecipe } from '../../../catalog/item-rules';
import type { CardJob } from './card-install';

/** Only an item with a recipe, not installed on the target and without an unfinished job. */
export function isSelectable(item: Item, installed: boolean, job: CardJob): boolean {
  return hasRecipe(item) && !installed && job === null;
}

export function SelectBox({ item, ticked, onTick }: { item: Item; ticked: boolean; onTick: (item: Item) => void }) {
  return (
    <input
      type="checkbox"
      className="cc-select"
      checked={ticked}
      aria-label={pickText(`Select ${item.name}`, `${item.name} seç`)}
      title={ticked ? pickText('Unselect', 'Seçimi kaldır') : pickText('Select for batch install', 'Toplu kurulum için seç')}
      onChange={() => onTick(item)}
    />
  );
}
