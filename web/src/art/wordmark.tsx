// The product's wordmark: the accent letters "ZUV" with three pixel squares breaking off the Z,
// and in ink the two eyes inside the V and the word "skills". The outlines are data
// (data/wordmark.json); the placing screen sizes the mark and may animate the eyes by setting
// `data-eyes` ("shut", "left", "right", "down") on a container.
import mark from './data/wordmark.json';
import './wordmark.css';

export const WORDMARK_WIDTH = mark.viewBox[2] as number;
export const WORDMARK_HEIGHT = mark.viewBox[3] as number;

type FillRule = 'evenodd' | 'nonzero';

export function Wordmark() {
  const { accent, ink } = mark;
  return (
    <svg className="zuv-wordmark" viewBox={mark.viewBox.join(' ')} role="img" aria-label="ZUV skills" focusable="false">
      <g className="logo-accent">
        {accent.squares.map((square, index) => (
          <rect key={index} {...square} rx={accent.squareRadius} />
        ))}
        {accent.letters.map((letter, index) => (
          <path key={index} d={letter.d} fillRule={(letter as { fillRule?: FillRule }).fillRule} />
        ))}
      </g>
      <g className="logo-ink">
        {ink.eyes.map((eye, index) => (
          <rect key={index} className="logo-eye" {...eye} rx={ink.eyeRadius} />
        ))}
        {ink.word.map((d, index) => (
          <path key={index} className="logo-word" d={d} />
        ))}
      </g>
    </svg>
  );
}
