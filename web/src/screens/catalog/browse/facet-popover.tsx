// One facet of the toolbar: its button (with a "1" mark while a value is set) and a popover
// with a filter field and a radio list. In the filter field ArrowDown moves into the list and
// Enter picks the first match; in the list the arrows wrap and Home and End jump to the ends.
import { type KeyboardEvent, useId, useRef, useState } from 'react';
import { ChevronDown, Search } from 'lucide-react';
import { formatNumber, pickText } from '../../../i18n';
import { Button, OutsideText, Popover, TextField } from '../../../ui';
import { steppedItem } from '../../../ui/roving-focus';
import {
  facetName,
  facetValueLabel,
  filterOptions,
  filterPlaceholder,
  hasFilterField,
  optionCountText,
  type FacetId,
  type FacetOption,
} from './facet-options';

export interface FacetPopoverProps {
  facet: FacetId;
  options: readonly FacetOption[];
  value: string;
  onChange: (value: string) => void;
}

const OPTION_SELECTOR = '.br-facet-option';

export function FacetPopover({ facet, options, value, onChange }: FacetPopoverProps) {
  const [open, setOpen] = useState(false);
  const [filter, setFilter] = useState('');
  const list = useRef<HTMLDivElement>(null);
  const listId = useId();
  const name = facetName(facet);
  const shown = filterOptions(options, filter);
  const withFilter = hasFilterField(facet, options.length);

  const changeOpen = (next: boolean) => {
    setOpen(next);
    if (!next) setFilter('');
  };

  const pick = (option: FacetOption, close: () => void) => {
    onChange(option.value === value ? '' : option.value);
    setFilter('');
    close();
  };

  const optionButtons = () => [...(list.current?.querySelectorAll<HTMLElement>(OPTION_SELECTOR) ?? [])];

  const onFilterKey = (event: KeyboardEvent<HTMLInputElement>, close: () => void) => {
    if (event.key === 'ArrowDown') {
      event.preventDefault();
      optionButtons()[0]?.focus();
    } else if (event.key === 'Enter') {
      event.preventDefault();
      const first = shown[0];
      if (first) pick(first, close);
    }
  };

  const onListKey = (event: KeyboardEvent<HTMLDivElement>) => {
    const current = event.target;
    if (!(current instanceof HTMLElement) || !current.matches(OPTION_SELECTOR)) return;
    const buttons = optionButtons();
    let next: HTMLElement | undefined;
    if (event.key === 'ArrowDown') next = steppedItem(buttons, current, 1);
    else if (event.key === 'ArrowUp') next = steppedItem(buttons, current, -1);
    else if (event.key === 'Home') next = buttons[0];
    else if (event.key === 'End') next = buttons[buttons.length - 1];
    else return;
    event.preventDefault();
    next?.focus();
  };

  const setLabel = value !== '' ? facetValueLabel(facet, value) : '';
  const selectedIndex = shown.findIndex((option) => option.value === value);

  return (
    <Popover
      open={open}
      onOpenChange={changeOpen}
      className="br-facet-popover"
      title={name}
      meta={optionCountText(options.length)}
      trigger={
        <Button
          size="sm"
          variant="secondary"
          className="br-facet-button"
          data-facet={facet}
          data-set={value !== '' ? '' : undefined}
          aria-label={value !== '' ? `${name}: ${setLabel}` : undefined}
          trailingIcon={<ChevronDown aria-hidden className="br-facet-chevron" />}
        >
          {name}
          {value !== '' ? (
            <span className="br-facet-mark ui-num" aria-hidden>
              1
            </span>
          ) : null}
        </Button>
      }
      footer={(close) => (
        <>
          <span className="br-facet-footer-text">{value !== '' ? pickText('1 selected', '1 seçili') : pickText('Choose one', 'Birini seç')}</span>
          <Button
            size="sm"
            variant="ghost"
            disabled={value === ''}
            onClick={() => {
              onChange('');
              setFilter('');
              close();
            }}
          >
            {pickText('Clear', 'Temizle')}
          </Button>
        </>
      )}
    >
      {(close) => (
        <>
          {withFilter ? (
            <TextField
              size="md"
              className="br-facet-filter"
              leadingIcon={<Search aria-hidden className="ui-field-icon" />}
              value={filter}
              placeholder={filterPlaceholder(facet)}
              aria-label={filterPlaceholder(facet)}
              aria-controls={listId}
              onChange={(event) => setFilter(event.target.value)}
              onKeyDown={(event) => onFilterKey(event, close)}
            />
          ) : null}
          <div ref={list} id={listId} className="br-facet-list" role="radiogroup" aria-label={name} onKeyDown={onListKey}>
            {shown.length === 0 ? <p className="br-facet-none">{pickText('No matches', 'Eşleşme yok')}</p> : null}
            {shown.map((option, index) => (
              <button
                key={option.value}
                type="button"
                role="radio"
                className="br-facet-option"
                aria-checked={option.value === value}
                tabIndex={index === (selectedIndex < 0 ? 0 : selectedIndex) ? 0 : -1}
                onClick={() => pick(option, close)}
              >
                <span className="br-facet-option-label">
                  <OutsideText text={option.label} />
                </span>
                {option.count !== null ? <span className="br-facet-option-count ui-num">{formatNumber(option.count)}</span> : null}
              </button>
            ))}
          </div>
        </>
      )}
    </Popover>
  );
}
