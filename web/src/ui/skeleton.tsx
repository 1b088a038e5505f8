// A loading placeholder in the shape of what will come.
import type { ComponentPropsWithoutRef, CSSProperties } from 'react';
import { classNames } from './class-names';

export type SkeletonShape = 'rect' | 'text' | 'circle' | 'block';

export interface SkeletonProps extends ComponentPropsWithoutRef<'span'> {
  shape?: SkeletonShape;
  width?: CSSProperties['width'];
  height?: CSSProperties['height'];
}

export function Skeleton({ shape = 'rect', width, height, style, className, ...rest }: SkeletonProps) {
  return (
    <span
      {...rest}
      className={classNames('ui-skeleton', className)}
      data-shape={shape}
      aria-hidden
      style={{ width, height, ...style }}
    />
  );
}
