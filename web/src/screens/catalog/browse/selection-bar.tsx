// The bar of the ticked tools that a bulk add would queue.
import { formatNumber, pickText } from '../../../i18n';
import { Button } from '../../../ui';

export interface SelectionBarProps {
  count: number;
  onClear: () => void;
  onAdd: () => void;
}

export function SelectionBar({ count, onClear, onAdd }: SelectionBarProps) {
  if (count === 0) return null;
  const n = formatNumber(count);
  return (
    <div className="br-selection" role="region" aria-label={pickText('Selected tools', 'Seçili araçlar')}>
      <p className="br-selection-count ui-num">{pickText(`${n} selected`, `${n} seçili`)}</p>
      <Button size="sm" variant="ghost" onClick={onClear}>
        {pickText('Clear', 'Temizle')}
      </Button>
      <Button size="sm" variant="primary" onClick={onAdd}>
        {pickText('Add to queue', 'Kuyruğa ekle')}
      </Button>
    </div>
  );
}
