// Every pixel prop as the SVG (letters coloured through CSS, as a placing screen does) and as a
// canvas, then the picture of every catalogue category on its field colour, and the slug props.
import { useEffect, useRef } from 'react';
import {
  PixelProp,
  type Rgba,
  categoryArt,
  illustrationColor,
  propCanvas,
  propNames,
  resolveColor,
  rgbaText,
  slugProp,
} from '../../src/art';
import { artCategories } from '../../src/art/category-art';
import type { GalleryPage } from '../page';
import './art.css';

const SLUGS = [
  'instagram',
  'sosyal-medya',
  'pazarlama',
  'siber-guvenlik',
  'hedef-takibi',
  'site-yapimi',
  'modelleme',
  'icerik-uretimi',
  'veri-analizi',
  'baska-bir-konu',
];

const ILLUSTRATION_NAMES = ['tangerine', 'ember', 'sand', 'rose', 'moss', 'teal', 'sky', 'ink'];

/** The canvas letter colours: the same tokens the SVG letters take in art.css. */
function canvasColors(): Record<string, Rgba> {
  const mixed = (colour: string, other: string, percent: number) =>
    resolveColor(`color-mix(in srgb, ${colour} ${percent}%, ${other})`);
  return {
    K: resolveColor(illustrationColor('ink')),
    W: resolveColor('var(--sys-story-text)'),
    L: mixed(illustrationColor('sky'), 'var(--sys-story-text)', 45),
    R: resolveColor(illustrationColor('ember')),
    Y: mixed(illustrationColor('tangerine'), illustrationColor('sand'), 45),
    G: resolveColor(illustrationColor('moss')),
    A: resolveColor(illustrationColor('tangerine')),
    B: mixed(illustrationColor('tangerine'), illustrationColor('ink'), 70),
  };
}

function CanvasProp({ name }: { name: string }) {
  const holder = useRef<HTMLSpanElement>(null);
  useEffect(() => {
    const canvas = propCanvas(name, canvasColors());
    canvas.className = 'ga-prop';
    canvas.style.imageRendering = 'pixelated';
    holder.current?.replaceChildren(canvas);
  }, [name]);
  return <span ref={holder} />;
}

function ResolvedSwatches() {
  return (
    <table data-resolved-colors="">
      <tbody>
        {ILLUSTRATION_NAMES.map((name) => (
          <tr key={name}>
            <th scope="row">{name}</th>
            <td data-color-name={name}>{rgbaText(resolveColor(illustrationColor(name)))}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

export const page: GalleryPage = {
  id: 'art-props',
  title: 'Props and categories',
  order: 21,
  render: () => (
    <>
      <section className="gl-section">
        <h2>Props: SVG (upper) and canvas (lower), 4×</h2>
        <div className="ga-sheet">
          {propNames.map((name) => (
            <figure key={name} className="ga-cell" data-prop={name}>
              <span className="ga-prop-field">
                <PixelProp name={name} className="ga-prop" />
                <CanvasProp name={name} />
              </span>
              <figcaption>{name}</figcaption>
            </figure>
          ))}
        </div>
      </section>
      <section className="gl-section">
        <h2>Category pictures (an empty and an unknown category last)</h2>
        <div className="ga-sheet">
          {[...artCategories, '', 'yeni-kategori'].map((category) => {
            const art = categoryArt(category);
            return (
              <figure key={category} className="ga-cell" data-category={category}>
                <span
                  className="ga-tile"
                  style={{ background: illustrationColor(art.field), ['--ga-accent' as string]: illustrationColor(art.accent) }}
                >
                  <PixelProp name={art.prop} className="ga-prop" />
                </span>
                <figcaption>
                  {category === '' ? '(empty)' : category}: {art.prop}, {art.field}, {art.accent}
                </figcaption>
              </figure>
            );
          })}
        </div>
      </section>
      <section className="gl-section">
        <h2>Site slugs</h2>
        <div className="ga-sheet">
          {SLUGS.map((slug) => (
            <figure key={slug} className="ga-cell">
              <span className="ga-prop-field">
                <PixelProp name={slugProp(slug)} className="ga-prop" />
              </span>
              <figcaption>
                {slug}: {slugProp(slug)}
              </figcaption>
            </figure>
          ))}
        </div>
      </section>
      <section className="gl-section">
        <h2>Illustration colours as the canvas renderers resolve them</h2>
        <ResolvedSwatches />
      </section>
    </>
  ),
};
