// The active filter chips, each removable, with "Clear all" when more than one is set. Removing
// a chip puts the focus on the next chip, else the previous one, else the search field.
import { useRef } from 'react';
import { pickText } from '../../../i18n';
import type { Query } from '../../../ipc/types';
import { Button, Chip, OutsideText } from '../../../ui';
import { activeChips, chipRemoval, removeChipLabel, type ChipId } from './filter-chips-model';

export interface FilterChipsProps {
  query: Query;
  onPatch: (patch: Partial<Query>) => void;
  onClearSearch: () => void;
  onClearAll: () => void;
  /** Where the focus goes when no chip is left. */
  focusSearch: () => void;
}

export function FilterChips({ query, onPatch, onClearSearch, onClearAll, focusSearch }: FilterChipsProps) {
  const list = useRef<HTMLUListElement>(null);
  const chips = activeChips(query);
  if (chips.length === 0) return null;

  const focusAfterRemoving = (index: number) => {
    requestAnimationFrame(() => {
      const buttons = [...(list.current?.querySelectorAll<HTMLElement>('.ui-chip-remove') ?? [])];
      const next = buttons[index] ?? buttons[index - 1];
      if (next) next.focus();
      else focusSearch();
    });
  };

  const remove = (id: ChipId, index: number) => {
    if (id === 'search') onClearSearch();
    else onPatch(chipRemoval(id));
    focusAfterRemoving(index);
  };

  return (
    <div className="br-chips" role="group" aria-label={pickText('Active filters', 'Etkin filtreler')}>
      <ul ref={list} className="br-chip-list">
        {chips.map((chip, index) => (
          <li key={chip.id}>
            <Chip facet={chip.facet ?? undefined} onRemove={() => remove(chip.id, index)} removeLabel={removeChipLabel(chip.label)}>
              <OutsideText text={chip.label} />
            </Chip>
          </li>
        ))}
      </ul>
      {chips.length > 1 ? (
        <Button
          size="sm"
          variant="ghost"
          onClick={() => {
            onClearAll();
            focusSearch();
          }}
        >
          {pickText('Clear all', 'Tümünü temizle')}
        </Button>
      ) : null}
    </div>
  );
}
