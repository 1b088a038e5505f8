// The install side of the item the quick view or the tool page shows: its ticked targets and the
// resolution of a live item's install recipe.
import { useEffect, useState } from 'react';
import { desktopApi, isDesktop } from '../../ipc';
import type { Agent, Item } from '../../ipc/types';
import { hasRecipe } from '../../catalog/item-rules';
import { keptTargets } from './install-context';

export type RecipeStatus = 'idle' | 'checking' | 'failed';

/** [default target] or [] whenever the shown item or the default target changes; undetected agents drop. */
export function useTargets(itemKey: string, target: string | null, agents: readonly Agent[]) {
  const [targets, setTargets] = useState<string[]>(target !== null ? [target] : []);
  useEffect(() => setTargets(target !== null ? [target] : []), [itemKey, target]);
  useEffect(() => setTargets((current) => keptTargets(current, agents)), [agents]);
  return [targets, setTargets] as const;
}

/**
 * Resolves the recipe of the shown item when it has none (inside the desktop only); a resolved
 * recipe replaces the item through `resolved`. Leaving the item makes a late answer unwanted.
 */
export function useRecipeResolution(item: Item | null, retry: number, resolved: (item: Item) => void): RecipeStatus {
  const [status, setStatus] = useState<RecipeStatus>('idle');
  const id = item?.id ?? null;
  const needsRecipe = item !== null && !hasRecipe(item) && isDesktop;
  useEffect(() => {
    if (!needsRecipe || item === null) {
      setStatus('idle');
      return undefined;
    }
    let wanted = true;
    setStatus('checking');
    desktopApi.resolveItem(item).then(
      (answer) => {
        if (!wanted) return;
        setStatus('idle');
        if (hasRecipe(answer)) resolved(answer);
      },
      () => {
        if (wanted) setStatus('failed');
      },
    );
    return () => {
      wanted = false;
    };
    // The item is asked for by id: a replaced copy of the same item does not ask again.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [id, needsRecipe, retry]);
  return status;
}
