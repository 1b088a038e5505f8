// The generated mark of a name as an SVG: a background square and one path in the name's colour.
import { classNames } from './class-names';
import { sigilDrawing } from './sigil-drawing';
import { sizeClass } from './size-class';

export interface SigilProps {
  name: string;
  size?: number;
  label?: string;
  className?: string;
}

export function Sigil({ name, size = 36, label, className }: SigilProps) {
  const { palette, path } = sigilDrawing(name, size);
  return (
    <svg
      className={classNames('ui-sigil', className)}
      viewBox={`0 0 ${size} ${size}`}
      width={size}
      height={size}
      data-size={sizeClass(size)}
      role={label ? 'img' : undefined}
      aria-label={label || undefined}
      aria-hidden={label ? undefined : true}
      focusable="false"
    >
      <rect className="ui-sigil-bg" width={size} height={size} />
      {path ? <path d={path} style={{ fill: `var(--sys-sigil-${palette})` }} /> : null}
    </svg>
  );
}
