// The quick search: a modal dialog that finds catalogue tools and a few pages as the user types
// and opens the chosen one. Tools come from the catalogue query; pages from a fixed list.
import { CornerDownLeft, Search, Star, X } from 'lucide-react';
import { useCallback, useEffect, useId, useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import { desktopApi } from '../../ipc';
import type { CatalogPage, Item, Query } from '../../ipc/types';
import { countLabel, formatCompact, pickText } from '../../i18n';
import { useLanguage } from '../../i18n/language';
import { itemDescription, ownerOf } from '../../catalog/item-text';
import { Avatar, Chip, Dialog, Kbd, LabelBadge, OutsideText, Skeleton, type ItemKind } from '../../ui';
import { FOCUSABLE_SELECTOR, wrapTabFocus } from '../../ui/overlays/focusable';
import { isMotionReduced } from '../motion';
import type { DialogSlotProps } from '../frame/slot-contract';
import { matchingPages, type QuickPage } from './pages';
import { filtersActive, movedRow, NO_FILTERS, useQuickSearch, type SearchFilters } from './search-state';

export const CLOSE_ANIMATION_MS = 120;
const NO_MATCH_TEXT_LIMIT = 50;
const SUGGESTIONS = ['design', 'testing', 'react'] as const;
const SKELETON_WIDTHS: ReadonlyArray<[string, string]> = [
  ['46%', '72%'],
  ['40%', '63%'],
  ['34%', '54%'],
  ['28%', '45%'],
];

type Row = { kind: 'page'; page: QuickPage } | { kind: 'tool'; item: Item };

export interface QuickSearchProps {
  onClose: () => void;
  onNavigate: (name: string) => void;
  onSelect: (item: Item) => void;
  /** The catalogue query; the program's by default. */
  runQuery?: (query: Query) => Promise<CatalogPage>;
}

/** The frame's slot: the dialog exists only while open, so its state starts afresh each time. */
export function QuickSearchSlot({ open, onClose, onNavigate, onSelect }: DialogSlotProps) {
  if (!open) return null;
  return <QuickSearch onClose={onClose} onNavigate={onNavigate as (name: string) => void} onSelect={onSelect as (item: Item) => void} />;
}

function cutText(text: string): string {
  return text.length > NO_MATCH_TEXT_LIMIT ? `${text.slice(0, NO_MATCH_TEXT_LIMIT)}…` : text;
}

/** What Tab cycles through: visible fields, enabled buttons in the tab order and disclosure summaries. */
function cycleTargets(dialog: HTMLElement): HTMLElement[] {
  return [...dialog.querySelectorAll<HTMLElement>(`${FOCUSABLE_SELECTOR}, summary`)].filter(
    (element) => element.tabIndex >= 0 && element.getClientRects().length > 0 && !element.closest('[inert], .ui-dialog-header'),
  );
}

export function QuickSearch({ onClose, onNavigate, onSelect, runQuery = (query) => desktopApi.query(query) }: QuickSearchProps) {
  useLanguage();
  const listId = useId();
  const field = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const [text, setText] = useState('');
  const [filters, setFilters] = useState<SearchFilters>(NO_FILTERS);
  const [activeIndex, setActiveIndex] = useState<number | null>(0);
  const [retry, setRetry] = useState(0);
  const [closing, setClosing] = useState(false);
  const closed = useRef(false);
  const result = useQuickSearch(text, filters, retry, runQuery);

  const pages = filtersActive(filters) ? [] : matchingPages(text);
  const tools = result.status === 'ready' ? result.data : [];
  const rows: Row[] = [...pages.map((page) => ({ kind: 'page' as const, page })), ...tools.map((item) => ({ kind: 'tool' as const, item }))];
  const active = activeIndex === null || rows.length === 0 ? null : Math.min(activeIndex, rows.length - 1);
  const optionId = (index: number) => `${listId}-${index}`;

  // The element that had the focus before the dialog took it (read on the first render, before
  // the dialog's own effects move the focus); it gets it back a turn after the dialog goes.
  const [opener] = useState(() => document.activeElement);
  useLayoutEffect(() => {
    return () => {
      setTimeout(() => {
        const now = document.activeElement;
        if (opener instanceof HTMLElement && opener.isConnected && (!now || now === document.body)) opener.focus({ preventScroll: true });
      }, 0);
    };
  }, [opener]);

  // The dialog grows out of the top bar's search button when that button shows.
  useLayoutEffect(() => {
    const dialog = field.current?.closest('dialog');
    const button = document.querySelector('.dk-search');
    if (!dialog || !button || button.getClientRects().length === 0) return;
    const from = button.getBoundingClientRect();
    const box = dialog.getBoundingClientRect();
    dialog.style.setProperty('--cp-origin', `${Math.round(from.left + from.width / 2 - box.left)}px ${Math.round(from.top + from.height / 2 - box.top)}px`);
  }, []);

  // The dialog and its backdrop animate out while closing.
  useLayoutEffect(() => {
    field.current?.closest('dialog')?.toggleAttribute('data-closing', closing);
  }, [closing]);

  // The active row stays in view.
  useEffect(() => {
    if (active === null) return;
    list.current?.querySelector(`[data-index="${active}"]`)?.scrollIntoView({ block: 'nearest', behavior: 'instant' });
  }, [active]);

  const finish = useCallback(
    (then?: () => void) => {
      if (closed.current) return;
      closed.current = true;
      onClose();
      then?.();
    },
    [onClose],
  );

  const requestClose = useCallback(() => {
    if (closed.current || closing) return;
    if (isMotionReduced()) {
      finish();
      return;
    }
    setClosing(true);
    setTimeout(() => finish(), CLOSE_ANIMATION_MS);
  }, [closing, finish]);

  const openRow = (row: Row | undefined) => {
    if (!row || closing) return;
    finish(() => (row.kind === 'page' ? onNavigate(row.page.id) : onSelect(row.item)));
  };

  const changeText = (next: string) => {
    setText(next);
    setActiveIndex(0);
  };

  const changeFilters = (patch: Partial<SearchFilters>) => {
    setActiveIndex(0);
    setFilters((current) => ({ ...current, ...patch }));
    field.current?.focus();
  };

  const onDialogKey = (event: KeyboardEvent<HTMLDialogElement>) => {
    const shortcut = (event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'k';
    if (event.key === 'Escape' || shortcut) {
      event.preventDefault();
      event.stopPropagation();
      requestClose();
      return;
    }
    wrapTabFocus(event, cycleTargets(event.currentTarget));
  };

  const onFieldKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.nativeEvent.isComposing) return;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      setActiveIndex(movedRow(active, rows.length, event.key === 'ArrowDown' ? 1 : -1));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      if (active !== null) openRow(rows[active]);
    }
  };

  const blank = text.trim() === '';
  return (
    <Dialog
      open
      onClose={requestClose}
      title={pickText('Quick search', 'Hızlı arama')}
      className="cp-dialog"
      initialFocus={field}
      onKeyDown={onDialogKey}
    >
      <div className="cp-root">
        <div className="cp-field">
          <Search size={18} aria-hidden className="cp-field-icon" />
          <input
            ref={field}
            className="cp-input"
            role="combobox"
            aria-label={pickText('Search tools or pages', 'Araç veya sayfa ara')}
            aria-expanded
            aria-controls={listId}
            aria-autocomplete="list"
            aria-activedescendant={active === null ? undefined : optionId(active)}
            placeholder={pickText('Search tools, publishers or pages…', 'Araç, yayıncı veya sayfa ara…')}
            autoComplete="off"
            spellCheck={false}
            value={text}
            onChange={(event) => changeText(event.target.value)}
            onKeyDown={onFieldKey}
          />
          {text !== '' ? (
            <button
              type="button"
              className="cp-clear"
              aria-label={pickText('Clear search', 'Aramayı temizle')}
              onClick={() => {
                changeText('');
                field.current?.focus();
              }}
            >
              <X size={16} aria-hidden />
            </button>
          ) : null}
          <button type="button" className="cp-esc" aria-label={pickText('Close search', 'Aramayı kapat')} onClick={requestClose}>
            <Kbd>Esc</Kbd>
          </button>
        </div>
        <div className="cp-filters" role="group" aria-label={pickText('Search filters', 'Arama filtreleri')}>
          {(
            [
              ['all', pickText('All', 'Tümü')],
              ['skill', 'Skills'],
              ['mcp', 'MCP'],
            ] as const
          ).map(([kind, label]) => (
            <Chip key={kind} selected={filters.kind === kind} onClick={() => changeFilters({ kind })}>
              {label}
            </Chip>
          ))}
          <span className="cp-filter-separator" aria-hidden />
          <Chip selected={filters.onlyReady} onClick={() => changeFilters({ onlyReady: !filters.onlyReady })}>
            {pickText('Ready to install', 'Kuruluma hazır')}
          </Chip>
          <Chip selected={filters.favoritesOnly} icon={<Star size={14} aria-hidden />} onClick={() => changeFilters({ favoritesOnly: !filters.favoritesOnly })}>
            {pickText('Favorites', 'Favoriler')}
          </Chip>
        </div>
        <div className="cp-results" ref={list} id={listId} role="listbox" aria-label={pickText('Search results', 'Arama sonuçları')} aria-busy={result.status === 'loading'}>
          {pages.length > 0 ? (
            <div className="cp-group" role="group" aria-label={pickText('Pages', 'Sayfalar')}>
              <div className="cp-group-title" aria-hidden>
                {pickText('Quick navigation', 'Hızlı geçiş')}
              </div>
              {pages.map((page, index) => (
                <RowOption key={page.id} id={optionId(index)} index={index} active={active === index} onPoint={setActiveIndex} onOpen={() => openRow(rows[index])}>
                  <span className="cp-page-icon" aria-hidden>
                    <page.icon size={16} />
                  </span>
                  <span className="cp-row-text">
                    <span className="cp-row-name">{page.label}</span>
                    <span className="cp-row-meta">{page.description}</span>
                  </span>
                  {active === index ? <OpenHint label={pickText('Go to', 'Git')} /> : null}
                </RowOption>
              ))}
            </div>
          ) : null}
          {result.status === 'ready' && tools.length > 0 ? (
            <div className="cp-group" role="group" aria-label={pickText('Tools', 'Araçlar')}>
              <div className="cp-group-title" aria-hidden>
                {blank ? pickText('From the marketplace', 'Kütüphaneden') : pickText('Matching tools', 'Eşleşen araçlar')}
              </div>
              {tools.map((item, position) => {
                const index = pages.length + position;
                return (
                  <RowOption key={item.id} id={optionId(index)} index={index} active={active === index} onPoint={setActiveIndex} onOpen={() => openRow(rows[index])}>
                    <Avatar owner={ownerOf(item).owner} size={28} />
                    <span className="cp-row-text">
                      <span className="cp-row-name">
                        <OutsideText text={item.name} />
                      </span>
                      <span className="cp-row-meta">
                        <OutsideText text={item.repo || item.author} />
                        {blank ? null : (
                          <>
                            {' · '}
                            <OutsideText text={itemDescription(item)} />
                          </>
                        )}
                      </span>
                    </span>
                    <LabelBadge kind={item.type as ItemKind} />
                    {active === index ? (
                      <OpenHint label={pickText('Open', 'Aç')} />
                    ) : item.stars !== undefined && item.stars > 0 ? (
                      <span className="cp-stars">
                        <Star size={12} aria-hidden />
                        {formatCompact(item.stars)}
                      </span>
                    ) : null}
                  </RowOption>
                );
              })}
            </div>
          ) : null}
          {result.status === 'loading' ? (
            <div className="cp-loading">
              <p className="cp-status" role="status">
                {pickText('Searching the marketplace…', 'Kütüphanede aranıyor…')}
              </p>
              {SKELETON_WIDTHS.map(([name, meta]) => (
                <div key={name} className="cp-skeleton-row" aria-hidden>
                  <Skeleton width={28} height={28} />
                  <span className="cp-row-text">
                    <Skeleton shape="text" width={name} />
                    <Skeleton shape="text" width={meta} />
                  </span>
                </div>
              ))}
            </div>
          ) : null}
          {result.status === 'error' ? (
            <div className="cp-error" role="alert">
              <p className="cp-error-title">{pickText('Search could not finish', 'Arama tamamlanamadı')}</p>
              <p className="cp-error-text">{pickText('The marketplace is unavailable. Try your search again.', 'Kütüphaneye erişilemedi. Aramanı tekrar deneyebilirsin.')}</p>
              <button
                type="button"
                className="cp-retry"
                onClick={() => {
                  field.current?.focus();
                  setRetry((count) => count + 1);
                }}
              >
                {pickText('Try again', 'Tekrar dene')}
              </button>
              <details className="cp-details">
                <summary>{pickText('Technical details', 'Teknik ayrıntı')}</summary>
                <code>{result.message}</code>
              </details>
            </div>
          ) : null}
          {result.status === 'ready' && rows.length === 0 ? (
            <div className="cp-empty">
              <p className="cp-empty-title">{pickText('No matches', 'Eşleşme yok')}</p>
              <p className="cp-empty-text">
                {blank
                  ? pickText('No tools match these filters.', 'Bu filtrelere uyan araç yok.')
                  : pickText(`No tools or pages match “${cutText(text)}”.`, `“${cutText(text)}” için bir araç veya sayfa bulunamadı.`)}
              </p>
              <div className="cp-suggestions">
                <span>{pickText('Try', 'Şunları dene')}</span>
                {SUGGESTIONS.map((word) => (
                  <Chip
                    key={word}
                    onClick={() => {
                      changeText(word);
                      field.current?.focus();
                    }}
                  >
                    {word}
                  </Chip>
                ))}
              </div>
            </div>
          ) : null}
        </div>
        <div className="cp-footer" aria-hidden>
          <span>
            <Kbd>↑</Kbd>
            <Kbd>↓</Kbd> {pickText('Move', 'Gezin')}
          </span>
          <span>
            <Kbd>↵</Kbd> {pickText('Open', 'Aç')}
          </span>
          <span>
            <Kbd>Tab</Kbd> {pickText('Filters', 'Filtreler')}
          </span>
          <span>
            <Kbd>Esc</Kbd> {pickText('Close', 'Kapat')}
          </span>
          {result.status === 'ready' ? <span className="cp-count">{countLabel(rows.length, ['result', 'results'], 'sonuç')}</span> : null}
        </div>
      </div>
    </Dialog>
  );
}

function OpenHint({ label }: { label: string }) {
  return (
    <span className="cp-open">
      {label}
      <CornerDownLeft size={12} aria-hidden />
    </span>
  );
}

interface RowOptionProps {
  id: string;
  index: number;
  active: boolean;
  onPoint: (index: number) => void;
  onOpen: () => void;
  children: ReactNode;
}

function RowOption({ id, index, active, onPoint, onOpen, children }: RowOptionProps) {
  return (
    <div id={id} className="cp-row" role="option" aria-selected={active} data-index={index} data-active={active ? '' : undefined} onPointerMove={() => onPoint(index)} onClick={onOpen}>
      {children}
    </div>
  );
}
