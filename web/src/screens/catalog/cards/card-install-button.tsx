// The install button of a card or row, in the state `cardInstall` gives; a running job without a
// percentage is a busy button that opens the queue.
import { pickText } from '../../../i18n';
import type { Item } from '../../../ipc';
import { Button, InstallButton, Spinner } from '../../../ui';
import { type CardInstallInput, cardInstall } from './card-install';

export interface CardInstallButtonProps extends CardInstallInput {
  size?: 'sm' | 'md';
  onOpen: (item: Item) => void;
  onInstall: (item: Item) => void;
  onViewQueue: () => void;
}

export function CardInstallButton({ size = 'sm', onOpen, onInstall, onViewQueue, ...input }: CardInstallButtonProps) {
  const { state, effect } = cardInstall(input);
  const { item } = input;
  const act = () => {
    if (effect === 'open') onOpen(item);
    else if (effect === 'queue') onViewQueue();
    else onInstall(item);
  };
  if (state === 'busy') {
    return (
      <Button
        className="cc-install"
        size={size}
        aria-busy
        data-state="busy"
        leadingIcon={<Spinner size="sm" />}
        aria-label={pickText(`Installing ${item.name}. Show progress`, `${item.name} kuruluyor. İlerlemeyi göster`)}
        onClick={act}
      >
        {pickText('Installing', 'Kuruluyor')}
      </Button>
    );
  }
  return (
    <InstallButton
      className="cc-install"
      size={size}
      state={state}
      progress={input.progress ?? 0}
      itemName={item.name}
      primary={state === 'install'}
      aria-haspopup={undefined}
      onClick={act}
    />
  );
}
