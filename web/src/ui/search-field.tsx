// A search box on the kit's text field: a leading search mark, and a trailing clear button while
// it holds text. Escape in a non-empty box empties it (and goes no further); the clear button
// empties it and puts the focus back into it.
import { useMemo, useRef } from 'react';
import { Search, X } from 'lucide-react';
import { pickText } from '../i18n';
import { IconButton } from './icon-button';
import { mergeRefs } from './merge-refs';
import { TextField, type TextFieldProps } from './text-field';

export interface SearchFieldProps extends Omit<TextFieldProps, 'type' | 'value' | 'onChange' | 'leadingIcon' | 'trailing'> {
  value: string;
  onValue: (text: string) => void;
}

export function SearchField({ value, onValue, onKeyDown, ref, ...rest }: SearchFieldProps) {
  const input = useRef<HTMLInputElement | null>(null);
  const inputRef = useMemo(() => mergeRefs(input, ref), [ref]);
  return (
    <TextField
      {...rest}
      ref={inputRef}
      type="search"
      value={value}
      leadingIcon={<Search aria-hidden className="ui-field-icon" />}
      onChange={(event) => onValue(event.target.value)}
      onKeyDown={(event) => {
        onKeyDown?.(event);
        if (event.key === 'Escape' && value !== '') {
          event.preventDefault();
          event.stopPropagation();
          onValue('');
        }
      }}
      trailing={
        value !== '' ? (
          <IconButton
            size="sm"
            variant="ghost"
            label={pickText('Clear search', 'Aramayı temizle')}
            icon={<X aria-hidden />}
            onClick={() => {
              onValue('');
              input.current?.focus();
            }}
          />
        ) : null
      }
    />
  );
}
