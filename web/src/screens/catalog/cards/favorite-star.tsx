// The favourite star of a card: pressed while the item is a favourite; one press at a time, and a
// failed press leaves a failure text that the card shows in place of its description.
import { useRef, useState } from 'react';
import { Star } from 'lucide-react';
import { pickText } from '../../../i18n';
import type { Item } from '../../../ipc';
import { IconButton } from '../../../ui';

export function favoriteFailureText(): string {
  return pickText('Could not save the favorite. Try again.', 'Favori kaydedilemedi. Tekrar dene.');
}

export interface FavoritePress {
  busy: boolean;
  failed: boolean;
  press: () => void;
}

/** Runs the favourite action once at a time; further presses meanwhile are ignored. */
export function useFavoritePress(item: Item, onFavorite: (item: Item) => unknown): FavoritePress {
  const [busy, setBusy] = useState(false);
  const [failed, setFailed] = useState(false);
  const running = useRef(false);
  const press = () => {
    if (running.current) return;
    running.current = true;
    setFailed(false);
    setBusy(true);
    Promise.resolve()
      .then(() => onFavorite(item))
      .then(
        () => undefined,
        () => setFailed(true),
      )
      .finally(() => {
        running.current = false;
        setBusy(false);
      });
  };
  return { busy, failed, press };
}

export function FavoriteStar({ item, favorite, press }: { item: Item; favorite: boolean; press: FavoritePress }) {
  const label = favorite
    ? pickText(`Remove ${item.name} from favorites`, `${item.name} favorilerden çıkar`)
    : pickText(`Add ${item.name} to favorites`, `${item.name} favorilere ekle`);
  return (
    <IconButton
      className="cc-favorite"
      size="sm"
      label={label}
      aria-pressed={favorite}
      aria-busy={press.busy || undefined}
      disabled={press.busy}
      data-on={favorite ? '' : undefined}
      icon={<Star aria-hidden fill={favorite ? 'currentColor' : 'none'} />}
      onClick={press.press}
    />
  );
}
