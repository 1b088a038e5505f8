// The quick peek (the frame's ItemPeek): a floating card beside an item's card or row with the
// item's head, trust and stars and the start of its SKILL.md or README, placed by `placePeek`
// and measured again after every render. It closes on the first scroll of the page around it.
import './peek.css';
import { type CSSProperties, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { pickText, useLanguage } from '../../../i18n';
import type { Item } from '../../../ipc';
import { publisherOf, shownDescription } from '../../../catalog/item-rules';
import { isRegistryRecipe, recipeOf, registryHost } from '../../../catalog/recipe-facts';
import { DocumentText } from '../../../shell/document';
import { Kbd, OutsideText, Skeleton, hideAsPopover, showAsPopover } from '../../../ui';
import { KindBadge, OwnerAvatar } from '../cards/card-parts';
import { StarCount } from '../cards/star-count';
import { TrustBadge } from '../cards/trust-badge';
import { PEEK_CLASS } from '../cards/use-peek-handlers';
import { type SourceRead, peekDocument } from './peek-document';
import { type PeekPlace, PEEK_ASSUMED_HEIGHT, chromeHeight, placePeek } from './peek-placement';
import { trimPeekText } from './peek-text';

export interface ItemPeekProps {
  open: boolean;
  onClose: () => void;
  item?: Item;
  /** The card or row the peek belongs to. */
  anchor?: HTMLElement;
  onOpen?: () => void;
  /** Reads the document; the command-call layer's source reader by default. */
  read?: SourceRead;
  [handed: string]: unknown;
}

/** The publisher line: the registry's host for a registry recipe, else the repository or author. */
export function peekPublisher(item: Item): string {
  if (isRegistryRecipe(recipeOf(item))) return registryHost();
  return item.repo !== '' ? item.repo : item.author;
}

/** The description stays unless the loaded document already begins with it. */
export function showsDescription(description: string, document: string | null): boolean {
  if (document === null || description.length <= 24) return true;
  return !document.includes(description.slice(0, 60));
}

function useDocument(item: Item | undefined, read: SourceRead | undefined): string | null {
  const [loaded, setLoaded] = useState<{ id: string; text: string } | null>(null);
  useEffect(() => {
    if (!item) return undefined;
    let shown = true;
    void peekDocument(item, read).then((text) => {
      if (shown) setLoaded({ id: item.id, text });
    });
    return () => {
      shown = false;
    };
    // The document belongs to the item's id.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [item?.id]);
  return loaded !== null && loaded.id === item?.id ? loaded.text : null;
}

function usePlacement(element: HTMLElement | null, anchor: HTMLElement | undefined): PeekPlace | null {
  const [height, setHeight] = useState(PEEK_ASSUMED_HEIGHT);
  const [place, setPlace] = useState<PeekPlace | null>(null);
  // After every render: a height that changed by more than 1 px places the peek again.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  useLayoutEffect(() => {
    if (!element || !anchor) return;
    const measured = element.getBoundingClientRect().height;
    if (measured > 0 && Math.abs(measured - height) > 1) {
      setHeight(measured);
      return;
    }
    const next = placePeek({
      anchor: anchor.getBoundingClientRect(),
      viewport: { width: window.innerWidth, height: window.innerHeight },
      height,
      chrome: chromeHeight(),
    });
    setPlace((shown) => (shown && shown.left === next.left && shown.top === next.top && shown.side === next.side ? shown : next));
  });
  return place;
}

export function ItemPeek({ open, onClose, item, anchor, read }: ItemPeekProps) {
  useLanguage();
  const [element, setElement] = useState<HTMLDivElement | null>(null);
  const document = useDocument(open ? item : undefined, read);
  const place = usePlacement(element, anchor);
  const close = useRef(onClose);
  close.current = onClose;

  useLayoutEffect(() => {
    if (!element) return undefined;
    showAsPopover(element);
    return () => hideAsPopover(element);
  }, [element]);

  // The first scroll of the page around the peek closes it.
  useEffect(() => {
    if (!open) return undefined;
    const onScroll = (event: Event) => {
      if (event.target instanceof Node && element?.contains(event.target)) return;
      close.current();
    };
    window.addEventListener('scroll', onScroll, { capture: true, passive: true });
    return () => window.removeEventListener('scroll', onScroll, { capture: true });
  }, [open, element]);

  if (!open || !item) return null;
  const description = shownDescription(item);
  const trimmed = document === null ? null : trimPeekText(document);
  const style = { '--qp-left': `${place?.left ?? -9999}px`, '--qp-top': `${place?.top ?? -9999}px` } as CSSProperties;
  return (
    <div ref={setElement} className={PEEK_CLASS} role="tooltip" popover="manual" data-side={place?.side} data-item={item.id} style={style}>
      <div className="qp-head">
        <OwnerAvatar item={item} size={32} />
        <div className="qp-head-text">
          <p className="qp-name">
            <OutsideText text={item.name} />
            <KindBadge item={item} />
          </p>
          <p className="qp-publisher">
            <OutsideText text={peekPublisher(item) || publisherOf(item).owner} />
          </p>
        </div>
      </div>
      {showsDescription(description, document) ? (
        <p className="qp-description">
          <OutsideText text={description} />
        </p>
      ) : null}
      <div className="qp-badges">
        <TrustBadge item={item} />
        <StarCount stars={item.stars} />
      </div>
      <div className="qp-document">
        {trimmed === null ? (
          <div className="qp-loading" role="status" aria-label={pickText('Loading SKILL.md…', 'SKILL.md okunuyor…')}>
            <Skeleton shape="text" width="92%" />
            <Skeleton shape="text" width="80%" />
            <Skeleton shape="text" width="64%" />
          </div>
        ) : (
          <DocumentText text={trimmed.text} base={item.source} headingOffset={2} />
        )}
      </div>
      <p className="qp-foot">
        <span>
          <Kbd>Enter</Kbd> {pickText('Open', 'Aç')}
        </span>
        <span>
          <Kbd>Esc</Kbd> {pickText('Close', 'Kapat')}
        </span>
        {trimmed?.more ? <span className="qp-more">{pickText('More in the details', 'Devamı ayrıntılarda')}</span> : null}
      </p>
    </div>
  );
}
