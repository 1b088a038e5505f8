// The companion's place on the page, mounted once by the frame: the root element with its inks,
// the host while the companion is on, the menu with the figure picker, the phrases it says and
// the window events through which the rest of the interface talks to it.
import { useCallback, useEffect, useRef, useState } from 'react';
import { agentName } from '../ipc/agents';
import { pickText } from '../i18n/text';
import { Button, Popover, type FloatingPlacement } from '../ui';
import { COMPANION_CHANGE_EVENT, COMPANION_MENU_EVENT } from '../shell/settings/companion-row';
import type { ScreenSlotProps } from '../shell/frame/slot-contract';
import type { PhraseKind } from './brain';
import { CompanionHost } from './companion-host';
import { DEFAULT_FIGURE, storeFigure, storeScale, storedFigure, storedScale } from './companion-storage';
import { FigurePicker } from './figure-picker';
import { PAGE_PHRASE_KINDS, pickPhrase } from './phrases';
import './companion.css';

export const PET_EVENT = 'zuv:pet';
const PAGE_GAP_MS = 60000;
const REACTION_GAP_MS = 6000;
const SAY_MS = 2400;

export interface CompanionRootProps {
  page: string;
  cheer?: number;
}

interface MenuState {
  x: number;
  y: number;
  placement: FloatingPlacement;
  returnTo: HTMLElement | null;
}

/** Phrases share one clock: a page phrase waits a minute after the last, a reaction six seconds. */
export class PhraseThrottle {
  private last = -Infinity;

  constructor(private readonly now: () => number = () => performance.now()) {}

  allows(kind: string): boolean {
    const gap = PAGE_PHRASE_KINDS.has(kind) ? PAGE_GAP_MS : REACTION_GAP_MS;
    return this.now() - this.last >= gap;
  }

  note(): void {
    this.last = this.now();
  }
}

export function CompanionRoot({ page, cheer = 0 }: CompanionRootProps) {
  const root = useRef<HTMLDivElement>(null);
  const host = useRef<CompanionHost | null>(null);
  const [figure, setFigure] = useState(storedFigure);
  const [scale, setScale] = useState(storedScale);
  const [menu, setMenu] = useState<MenuState | null>(null);
  const throttle = useRef(new PhraseThrottle());
  const pageRef = useRef(page);
  pageRef.current = page;
  const figureRef = useRef(figure);
  figureRef.current = figure;

  const sayKind = useCallback((kind: string) => {
    const current = host.current;
    if (!current || !throttle.current.allows(kind)) return;
    const text = pickPhrase(kind);
    if (text === null) return;
    current.say(text, SAY_MS);
    throttle.current.note();
  }, []);

  const openAt = useCallback((state: MenuState) => setMenu(state), []);

  // The host lives while the companion is on.
  const on = figure !== null;
  useEffect(() => {
    const element = root.current;
    if (!element || !on || figureRef.current === null) return;
    const created = new CompanionHost(element, {
      figure: figureRef.current,
      scale: storedScale(),
      onSay: (kind: PhraseKind) => sayKind(kind),
      onHold: () => {
        const box = created.rect();
        openAt({
          x: box ? box.left + box.width / 2 : window.innerWidth / 2,
          y: box ? box.top : window.innerHeight - 16,
          placement: 'top',
          returnTo: null,
        });
      },
    });
    host.current = created;
    return () => {
      created.destroy();
      host.current = null;
    };
  }, [on, openAt, sayKind]);

  useEffect(() => {
    if (figure !== null) host.current?.setFigure(figure);
  }, [figure]);

  useEffect(() => {
    host.current?.setScale(scale);
  }, [scale]);

  useEffect(() => {
    if (cheer !== 0) host.current?.cheer();
  }, [cheer]);

  // Page phrases: one chance soon after a page change, then now and then while the figure idles.
  useEffect(() => {
    const kind = page;
    const soon = setTimeout(() => {
      if (Math.random() < 0.25) sayKind(kind);
    }, 2600);
    const every = setInterval(() => {
      if (host.current?.brain.state === 'idle' && Math.random() < 0.12) sayKind(kind);
    }, 7000);
    return () => {
      clearTimeout(soon);
      clearInterval(every);
    };
  }, [page, sayKind]);

  // Window events: the menu from Settings, and pets and reactions from anywhere.
  useEffect(() => {
    const onMenu = (event: Event) => {
      const detail = (event as CustomEvent<{ returnTo?: HTMLElement | null } | null>).detail;
      const returnTo = detail?.returnTo ?? null;
      if (returnTo) {
        const box = returnTo.getBoundingClientRect();
        openAt({ x: box.left, y: box.bottom, placement: 'bottom-start', returnTo });
      } else if (figureRef.current === null || !host.current) {
        openAt({ x: 16, y: window.innerHeight - 16, placement: 'top-start', returnTo: null });
      } else {
        const box = host.current.rect();
        openAt({
          x: box ? box.left + box.width / 2 : 16,
          y: box ? box.top : window.innerHeight - 16,
          placement: box ? 'top' : 'top-start',
          returnTo: null,
        });
      }
    };
    const onPet = (event: Event) => {
      const current = host.current;
      if (!current) return;
      const detail = (event as CustomEvent<{ say?: unknown; ms?: unknown; react?: unknown } | null>).detail;
      if (typeof detail?.say === 'string') {
        current.say(detail.say, typeof detail.ms === 'number' ? detail.ms : SAY_MS);
        throttle.current.note();
      } else if (typeof detail?.react === 'string') current.react(detail.react);
    };
    window.addEventListener(COMPANION_MENU_EVENT, onMenu);
    window.addEventListener(PET_EVENT, onPet);
    return () => {
      window.removeEventListener(COMPANION_MENU_EVENT, onMenu);
      window.removeEventListener(PET_EVENT, onPet);
    };
  }, [openAt]);

  const choose = (next: string | null) => {
    storeFigure(next);
    setFigure(next);
    window.dispatchEvent(new CustomEvent(COMPANION_CHANGE_EVENT, { detail: next }));
    if (next === null) return;
    setTimeout(() => {
      const current = host.current;
      if (!current) return;
      current.react('hello');
      current.say(pickText('You picked me!', 'Beni seçtin!'), SAY_MS);
      throttle.current.note();
    }, 120);
  };

  const closeMenu = () => {
    const returnTo = menu?.returnTo ?? null;
    setMenu(null);
    if (returnTo) {
      requestAnimationFrame(() => {
        if (returnTo.isConnected) returnTo.focus({ preventScroll: true });
      });
    }
  };

  const meta = figure === null ? pickText('Off', 'Kapalı') : agentName(figure);
  return (
    <div ref={root} className="pt-root" data-off={figure === null ? '' : undefined}>
      {menu ? (
        <Popover
          open
          onOpenChange={(open) => {
            if (!open) closeMenu();
          }}
          placement={menu.placement}
          title={pickText('Companion', 'Yol arkadaşı')}
          meta={meta}
          className="pt-menu"
          width="auto"
          trigger={<span className="pt-anchor" style={{ left: `${menu.x}px`, top: `${menu.y}px` }} />}
          footer={
            <Button
              size="sm"
              variant="ghost"
              block
              onClick={() => {
                choose(figure === null ? DEFAULT_FIGURE : null);
                closeMenu();
              }}
            >
              {figure === null
                ? pickText('Turn the companion on', 'Yol arkadaşını aç')
                : pickText('Turn the companion off', 'Yol arkadaşını kapat')}
            </Button>
          }
        >
          <p className="pt-hint">
            {pickText(
              'It walks along the bottom edge and follows your pointer. Click to pet, double-click for a trick, drag to throw, hold for this menu.',
              'Alt kenarda yürür ve imlecini izler. Sevmek için tıkla, numara için çift tıkla, fırlatmak için sürükle, bu menü için basılı tut.',
            )}
          </p>
          <FigurePicker
            value={figure}
            scale={scale}
            onChange={(id) => choose(id)}
            onScale={(next) => {
              storeScale(next);
              setScale(next);
            }}
          />
        </Popover>
      ) : null}
    </div>
  );
}

/** The companion in the frame's slot, with the frame's page and install counter. */
export function CompanionRootSlot(handed: ScreenSlotProps) {
  const page = typeof handed.page === 'string' ? handed.page : '';
  const cheer = typeof handed.cheer === 'number' ? handed.cheer : 0;
  return <CompanionRoot page={page} cheer={cheer} />;
}
