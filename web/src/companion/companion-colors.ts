// The companion's colours: the rig's palette and the particle inks resolved to rgba texts, and
// whether the figure needs an outline to stand out from the page (WCAG 2 contrast).
import { resolveColor, rgbaText, type Rgba } from '../art';
import type { InkName } from './particles';
import type { PuppetRig } from './rig';

export type CompanionInk = InkName | 'shine' | 'shadow' | 'outline' | 'page';

/** The custom property of each ink on the companion's root, with its fallback. */
export const companionInks: Readonly<Record<CompanionInk, readonly [property: string, fallback: string]>> = {
  dust: ['--pt-dust', '#a39d94'],
  heart: ['--pt-heart', '#e5484d'],
  shine: ['--pt-shine', '#ffffff'],
  ink: ['--pt-ink', '#6f6a63'],
  alert: ['--pt-alert', '#f08c00'],
  sweat: ['--pt-sweat', '#5aa9e6'],
  spark: ['--pt-spark', '#f5b70a'],
  shadow: ['--pt-shadow', 'rgba(0,0,0,.16)'],
  outline: ['--pt-outline', 'rgba(0,0,0,.28)'],
  page: ['--pt-page', '#f7f3ec'],
};

// Colour texts resolved so far, by their text; inks are read again on every theme change.
const resolvedTexts = new Map<string, string>();

/** A colour text as a CSS rgba text, resolved once (texts without custom properties). */
export function colorText(text: string, at?: Element | null): string {
  const cached = resolvedTexts.get(text);
  if (cached !== undefined) return cached;
  const value = rgbaText(resolveColor(text, at));
  if (!text.includes('var(')) resolvedTexts.set(text, value);
  return value;
}

/** The rig's palette as rgba texts; index 0 stays empty. */
export function paletteTexts(rig: PuppetRig, at?: Element | null): string[] {
  return rig.palette.map((text, index) => (index === 0 ? '' : colorText(text, at)));
}

/** Every ink as its root element gives it now, each falling back to its fixed value. */
export function readInks(root: Element): Record<CompanionInk, string> {
  const style = getComputedStyle(root);
  const inks = {} as Record<CompanionInk, string>;
  for (const [name, [property, fallback]] of Object.entries(companionInks) as [CompanionInk, readonly [string, string]][]) {
    const value = style.getPropertyValue(property).trim();
    inks[name] = rgbaText(resolveColor(value === '' ? fallback : value, root));
  }
  return inks;
}

function channel(value: number): number {
  const c = value / 255;
  return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}

export function relativeLuminance([r, g, b]: Rgba): number {
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

export function contrastRatio(a: Rgba, b: Rgba): number {
  const [light, dark] = [relativeLuminance(a), relativeLuminance(b)].sort((x, y) => y - x) as [number, number];
  return (light + 0.05) / (dark + 0.05);
}

/** The palette index used most by the body. */
export function mainBodyIndex(rig: PuppetRig): number {
  const counts = new Map<number, number>();
  for (const index of rig.body) if (index !== 0) counts.set(index, (counts.get(index) ?? 0) + 1);
  let best = 0;
  let most = 0;
  for (const [index, count] of counts) {
    if (count > most) {
      best = index;
      most = count;
    }
  }
  return best;
}

/** Whether the figure's main body colour stands too close to the page ink (ratio below 1.45). */
export function needsOutline(rig: PuppetRig, pageInk: string, at?: Element | null): boolean {
  const body = rig.palette[mainBodyIndex(rig)];
  if (!body) return false;
  return contrastRatio(resolveColor(body, at), resolveColor(pageInk, at)) < 1.45;
}
