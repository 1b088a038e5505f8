// A text area of the discussion forms: it takes the `invalid` mark a form field gives its control.
import type { ComponentPropsWithRef } from 'react';

export function TextArea({ invalid, className, ...rest }: ComponentPropsWithRef<'textarea'> & { invalid?: boolean }) {
  return <textarea {...rest} className={className ? `dc-area ${className}` : 'dc-area'} aria-invalid={invalid || undefined} />;
}

/** Enter pressed together with Ctrl or the Command key. */
export function isSendKey(event: { key: string; ctrlKey: boolean; metaKey: boolean }): boolean {
  return event.key === 'Enter' && (event.ctrlKey || event.metaKey);
}
