// How many tray items fit: all when they fit together, else as many as fit in order beside the
// "More" button (as wide as its text, "More" or the chosen section's label, makes it), at least
// one.
export const TRAY_PADDING = 6;

export function trayRoom(dockWidth: number, deep: boolean): number {
  return Math.max(240, dockWidth - 48, deep ? 672 : 0);
}

export function fittingItems(widths: readonly number[], room: number, moreWidth: number): number {
  const total = widths.reduce((sum, width) => sum + width, 0);
  if (total <= room) return widths.length;
  let used = moreWidth;
  let count = 0;
  for (const width of widths) {
    if (used + width > room) break;
    used += width;
    count += 1;
  }
  return Math.max(1, count);
}

export function trayWidth(widths: readonly number[], shown: number, moreWidth: number): number {
  const items = widths.slice(0, shown).reduce((sum, width) => sum + width, 0);
  return items + (shown < widths.length ? moreWidth : 0) + TRAY_PADDING;
}
