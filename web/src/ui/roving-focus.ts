// Moving among the enabled items of a row by arrow keys, wrapping around at both ends.

export function enabledItems(container: Element, selector: string): HTMLElement[] {
  return [...container.querySelectorAll<HTMLElement>(selector)].filter(
    (item) => !(item as HTMLButtonElement).disabled,
  );
}

/** The item `step` places after `current` among `items` (before it for a negative step), wrapping. */
export function steppedItem<T>(items: readonly T[], current: T, step: number): T | undefined {
  if (items.length === 0) return undefined;
  const index = items.indexOf(current);
  if (index < 0) return step < 0 ? items[items.length - 1] : items[0];
  return items[(index + step + items.length) % items.length];
}
