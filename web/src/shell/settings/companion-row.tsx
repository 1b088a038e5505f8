// The Companion row: which figure follows the pointer (web storage "zuv.buddy"), and the button
// that asks the companion to open its menu beside it.
import { useEffect, useRef, useState } from 'react';
import { agentName } from '../../ipc/agents';
import { pickText } from '../../i18n/text';
import { Button } from '../../ui';
import { Row } from './kit';

export const COMPANION_KEY = 'zuv.buddy';
export const COMPANION_CHANGE_EVENT = 'zuv:companion-change';
export const COMPANION_MENU_EVENT = 'zuv:companion-menu';
const DEFAULT_FIGURE = 'claude';

/** The stored figure: an empty value is off, a missing or unreadable one the default figure. */
export function readCompanionFigure(): string | null {
  try {
    const stored = localStorage.getItem(COMPANION_KEY);
    if (stored === null) return DEFAULT_FIGURE;
    return stored === '' ? null : stored;
  } catch {
    return DEFAULT_FIGURE;
  }
}

/** Asks the companion to open its menu anchored to `returnTo`. */
export function openCompanionMenu(returnTo: HTMLElement): void {
  window.dispatchEvent(new CustomEvent(COMPANION_MENU_EVENT, { detail: { returnTo } }));
}

export function CompanionRow() {
  const [figure, setFigure] = useState(readCompanionFigure);
  const button = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    const onChange = (event: Event) => {
      const detail = (event as CustomEvent<unknown>).detail;
      setFigure(typeof detail === 'string' && detail !== '' ? detail : null);
    };
    window.addEventListener(COMPANION_CHANGE_EVENT, onChange);
    return () => window.removeEventListener(COMPANION_CHANGE_EVENT, onChange);
  }, []);

  const name = figure === null ? '' : agentName(figure);
  return (
    <Row
      label={pickText('Companion', 'Yol arkadaşı')}
      help={
        figure === null
          ? pickText('Off. Turn it on to have a figure follow your pointer.', 'Kapalı. Açarsan bir figür imlecini izler.')
          : pickText(
              `${name} walks along the bottom edge and follows your pointer. Choose another figure or size, or turn it off.`,
              `${name} alt kenarda yürür ve imlecini izler. Başka bir figür ya da boyut seç veya kapat.`,
            )
      }
      control={
        <Button
          ref={button}
          variant="secondary"
          size="sm"
          aria-haspopup="dialog"
          onClick={() => {
            if (button.current) openCompanionMenu(button.current);
          }}
        >
          {figure === null ? pickText('Turn on', 'Aç') : pickText('Choose figure', 'Figür seç')}
        </Button>
      }
    />
  );
}
