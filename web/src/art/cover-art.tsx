// The generated cover of an id (a bundle, a workflow set): a field colour, the main prop of the
// id through `slugProp` and two side props, all drawn from a seed made of the id, so the same id
// always gives the same picture.
import { type IllustrationName, slugProp } from './category-art';
import { propNames } from './pixel-prop';
import { PixelScene, SCENE_FLOOR, type ScenePropPlace } from './pixel-scene';
import { randomPick, seededRandom } from './random';

const FIELDS: readonly IllustrationName[] = ['tangerine', 'sand', 'rose', 'moss', 'teal', 'sky'];
const ACCENTS: readonly IllustrationName[] = ['tangerine', 'ember', 'sky', 'moss', 'sand'];

/** FNV-1a over the UTF-16 code units of `text`. */
function seedOf(text: string): number {
  let hash = 0x811c9dc5;
  for (let index = 0; index < text.length; index += 1) {
    hash ^= text.charCodeAt(index);
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return hash;
}

export interface CoverDrawing {
  field: IllustrationName;
  accent: IllustrationName;
  props: ScenePropPlace[];
}

/** The cover picture of `id`. */
export function coverDrawing(id: string): CoverDrawing {
  const random = seededRandom(seedOf(id));
  const field = randomPick(random, FIELDS);
  const accent = randomPick(random, ACCENTS.filter((name) => name !== field));
  const main = slugProp(id);
  const others = propNames.filter((name) => name !== main);
  const left = randomPick(random, others);
  const right = randomPick(random, others.filter((name) => name !== left));
  return {
    field,
    accent,
    props: [
      { name: left, x: 14, y: SCENE_FLOOR - 14 },
      { name: main, x: 44, y: SCENE_FLOOR - 28, scale: 2 },
      { name: right, x: 90, y: SCENE_FLOOR - 14 },
    ],
  };
}

export interface CoverArtProps {
  id: string;
  className?: string;
}

export function CoverArt({ id, className }: CoverArtProps) {
  const drawing = coverDrawing(id);
  return <PixelScene field={drawing.field} accent={drawing.accent} props={drawing.props} className={className} />;
}
