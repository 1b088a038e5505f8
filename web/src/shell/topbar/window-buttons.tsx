// The window's own minimize, maximize and close buttons: inside the desktop shell only, and
// never where the root element marks the window as "mac" (the system draws its own there).
import { Minus, Square, X } from 'lucide-react';
import { desktopApi, isDesktop } from '../../ipc';
import { pickText } from '../../i18n/text';

export function showsWindowButtons(): boolean {
  return isDesktop && document.documentElement.getAttribute('data-window') !== 'mac';
}

function act(action: 'minimize' | 'maximize' | 'close'): void {
  desktopApi.window(action).catch(() => undefined);
}

export interface WindowButtonsProps {
  /** Class names of the group and of each button: the entry bar and the top bar style them apart. */
  groupClass: string;
  buttonClass: string;
}

export function WindowButtons({ groupClass, buttonClass }: WindowButtonsProps) {
  if (!showsWindowButtons()) return null;
  return (
    <div className={groupClass} role="group" aria-label={pickText('Window', 'Pencere')}>
      <button type="button" className={buttonClass} aria-label={pickText('Minimize window', 'Pencereyi küçült')} onClick={() => act('minimize')}>
        <Minus size={14} aria-hidden />
      </button>
      <button type="button" className={buttonClass} aria-label={pickText('Maximize window', 'Pencereyi büyüt')} onClick={() => act('maximize')}>
        <Square size={12} aria-hidden />
      </button>
      <button type="button" className={buttonClass} data-close="" aria-label={pickText('Close window', 'Pencereyi kapat')} onClick={() => act('close')}>
        <X size={14} aria-hidden />
      </button>
    </div>
  );
}
