// How many tray items fit: all when they fit together, else as many as fit in order beside the
// "More" button, at least one.
export const MORE_BUTTON_WIDTH = 76;
export const TRAY_PADDING = 6;

export function trayRoom(dockWidth: number, deep: boolean): number {
  return Math.max(240, dockWidth - 48, deep ? 672 : 0);
}

export function fittingItems(widths: readonly number[], room: number): number {
  const total = widths.reduce((sum, width) => sum + width, 0);
  if (total <= room) return widths.length;
  let used = MORE_BUTTON_WIDTH;
  let count = 0;
  for (const width of widths) {
    if (used + width > room) break;
    used += width;
    count += 1;
  }
  return Math.max(1, count);
}

export function trayWidth(widths: readonly number[], shown: number): number {
  const items = widths.slice(0, shown).reduce((sum, width) => sum + width, 0);
  return items + (shown < widths.length ? MORE_BUTTON_WIDTH : 0) + TRAY_PADDING;
}
