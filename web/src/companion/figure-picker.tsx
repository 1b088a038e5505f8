// The grid of figures to choose from, moved through with the arrow keys (six to a row), and the
// size select below it.
import { useRef, useState, type FocusEvent, type KeyboardEvent } from 'react';
import { spriteIds } from '../art';
import { agentName } from '../ipc/agents';
import { pickText } from '../i18n/text';
import { Select } from '../ui';
import { FigureThumb } from './figure-thumb';

export interface FigurePickerProps {
  value: string | null;
  scale: 1 | 2;
  onChange: (id: string) => void;
  onScale: (scale: 1 | 2) => void;
}

const COLUMNS = 6;

/** Where a key moves the focus from `at` in a grid of `count`, or null for a key it ignores. */
export function pickerMove(key: string, at: number, count: number): number | null {
  const target =
    key === 'Home'
      ? 0
      : key === 'End'
        ? count - 1
        : key === 'ArrowLeft'
          ? at - 1
          : key === 'ArrowRight'
            ? at + 1
            : key === 'ArrowUp'
              ? at - COLUMNS
              : key === 'ArrowDown'
                ? at + COLUMNS
                : null;
  if (target === null) return null;
  return target < 0 || target >= count ? at : target;
}

export function FigurePicker({ value, scale, onChange, onScale }: FigurePickerProps) {
  const grid = useRef<HTMLDivElement>(null);
  const [lit, setLit] = useState<string | null>(null);
  const tabbable = value !== null && spriteIds.includes(value) ? value : spriteIds[0];

  // The focus arriving in the grid from outside (as when the menu opens) goes to the tabbable button.
  const onFocus = (event: FocusEvent<HTMLDivElement>) => {
    const from = event.relatedTarget;
    if (from instanceof Node && event.currentTarget.contains(from)) return;
    if (event.target instanceof HTMLElement && event.target.tabIndex === -1) {
      event.currentTarget.querySelector<HTMLElement>('[tabindex="0"]')?.focus({ preventScroll: true });
    }
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const buttons = [...(grid.current?.querySelectorAll<HTMLButtonElement>('.pt-choice') ?? [])];
    const at = buttons.findIndex((button) => button === document.activeElement);
    const next = pickerMove(event.key, Math.max(0, at), buttons.length);
    if (next === null) return;
    event.preventDefault();
    buttons[next]?.focus();
  };

  return (
    <div className="pt-picker">
      <p id="pt-grid-keys" className="sr-only">
        {pickText('Use the arrow keys to move between figures.', 'Figürler arasında ok tuşlarıyla gezin.')}
      </p>
      <div
        ref={grid}
        className="pt-grid"
        role="group"
        aria-label={pickText('Choose a figure', 'Bir figür seç')}
        aria-describedby="pt-grid-keys"
        onKeyDown={onKeyDown}
        onFocus={onFocus}
      >
        {spriteIds.map((id) => {
          const name = agentName(id);
          return (
            <button
              key={id}
              type="button"
              className="pt-choice"
              aria-pressed={id === value}
              aria-label={name}
              title={name}
              tabIndex={id === tabbable ? 0 : -1}
              onClick={() => onChange(id)}
              onPointerEnter={() => setLit(id)}
              onPointerLeave={() => setLit((current) => (current === id ? null : current))}
              onFocus={() => setLit(id)}
              onBlur={() => setLit((current) => (current === id ? null : current))}
            >
              <FigureThumb id={id} live={lit === id} />
            </button>
          );
        })}
      </div>
      <div className="pt-size">
        <span className="pt-size-label">{pickText('Size', 'Boyut')}</span>
        <Select
          value={String(scale)}
          onValueChange={(next) => onScale(next === '2' ? 2 : 1)}
          options={[
            { value: '1', label: '1×' },
            { value: '2', label: '2×' },
          ]}
          aria-label={pickText('Size', 'Boyut')}
        />
      </div>
    </div>
  );
}
