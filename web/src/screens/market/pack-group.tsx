// The credit packs as one radio group: only the chosen pack is in the tab order, and the arrow
// keys choose the next or the previous pack, round from the last to the first, with the focus.
import { useRef, type KeyboardEvent } from 'react';
import { creditsText, usdText } from '../../catalog/market-text';
import { pickText } from '../../i18n';
import { steppedItem } from '../../ui/roving-focus';
import type { CreditPack } from './offers';

export interface PackGroupProps {
  packs: readonly CreditPack[];
  selected: string;
  onSelect: (id: string) => void;
}

const STEPS: Readonly<Record<string, number>> = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };

export function PackGroup({ packs, selected, onSelect }: PackGroupProps) {
  const group = useRef<HTMLDivElement>(null);
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const step = STEPS[event.key];
    if (step === undefined) return;
    event.preventDefault();
    const ids = packs.map((pack) => pack.id);
    const next = steppedItem(ids, selected, step);
    if (next === undefined) return;
    onSelect(next);
    group.current?.querySelector<HTMLElement>(`[data-pack="${next}"]`)?.focus();
  };
  return (
    <div ref={group} className="co-packs" role="radiogroup" aria-label={pickText('Credit packs', 'Kredi paketleri')} onKeyDown={onKeyDown}>
      {packs.map((pack) => {
        const chosen = pack.id === selected;
        return (
          <button
            key={pack.id}
            type="button"
            role="radio"
            aria-checked={chosen}
            tabIndex={chosen ? 0 : -1}
            data-pack={pack.id}
            className="co-pack"
            onClick={() => onSelect(pack.id)}
          >
            <span className="co-pack-credits">{creditsText(pack.credits)}</span>
            <span className="co-pack-note">{pickText(pack.note[0], pack.note[1])}</span>
            <span className="co-pack-price">{usdText(pack.usd)}</span>
          </button>
        );
      })}
    </div>
  );
}
