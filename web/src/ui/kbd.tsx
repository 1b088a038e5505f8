// A key cap: one key or shortcut written as text.
import type { ComponentPropsWithoutRef } from 'react';
import { classNames } from './class-names';

export function Kbd({ className, ...rest }: ComponentPropsWithoutRef<'kbd'>) {
  return <kbd {...rest} className={classNames('ui-kbd', className)} />;
}
