// The scene's colours: one CSS custom property per name on the entry screen (`--en-{name}`),
// resolved to RGBA bytes. A transparent colour switches its element off.
import { type Rgba, resolveColor } from '../color';

export const SCENE_COLOR_NAMES = [
  'sky',
  'sky-2',
  'far',
  'window',
  'cloud',
  'cloud-2',
  'star',
  'sun',
  'sun-2',
  'moon',
  'crater',
  'floor',
  'floor-2',
  'edge',
  'shade',
  'wood',
  'bag',
  'bag-2',
  'leaf',
  'pot',
  'box',
  'box-2',
  'tape',
  'chute',
  'chute-2',
  'led',
  'led-ok',
  'led-alert',
  'screen',
  'code',
  'ink',
  'paper',
  'light',
  'emote',
  'emote-ink',
  'bird',
] as const;

export type SceneColorName = (typeof SCENE_COLOR_NAMES)[number];

export type ScenePalette = Readonly<Record<SceneColorName, Rgba>>;

/** Every scene colour as the entry screen's custom properties give it under `element`. */
export function readScenePalette(element: Element): ScenePalette {
  const palette = {} as Record<SceneColorName, Rgba>;
  for (const name of SCENE_COLOR_NAMES) palette[name] = resolveColor(`var(--en-${name})`, element);
  return palette;
}

/** Whether a colour shows at all. */
export function isShown(colour: Rgba): boolean {
  return colour[3] > 0;
}
