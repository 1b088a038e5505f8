// The small button that reads the source again; its icon turns while a read is under way.
import { RefreshCw } from 'lucide-react';
import { IconButton } from '../../ui';
import { pickText } from '../../i18n';

export interface RefreshButtonProps {
  busy: boolean;
  disabled?: boolean;
  onRefresh: () => void;
}

export function RefreshButton({ busy, disabled = false, onRefresh }: RefreshButtonProps) {
  return (
    <IconButton
      className="sv-refresh"
      size="sm"
      variant="secondary"
      label={pickText('Refresh source data', 'Kaynak verilerini yenile')}
      tooltip
      icon={<RefreshCw size={15} aria-hidden />}
      data-busy={busy ? '' : undefined}
      disabled={disabled}
      onClick={onRefresh}
    />
  );
}
