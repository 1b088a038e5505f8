// The read-only address of the link dialogs, in monospace, whose whole text is selected
// whenever it gets the focus (so that a copy by keyboard takes all of it).
import { type FocusEvent, type MouseEvent, type Ref, useRef } from 'react';
import { FormField, TextField } from '../../ui';

export interface AddressFieldProps {
  label: string;
  address: string;
  inputRef?: Ref<HTMLInputElement>;
}

export function AddressField({ label, address, inputRef }: AddressFieldProps) {
  // A press that focuses the field would put the caret where it lands on its release: that
  // release is told to leave the selection alone.
  const focusedByPress = useRef(false);
  const selectAll = (event: FocusEvent<HTMLInputElement>) => event.currentTarget.select();
  return (
    <FormField label={label}>
      <TextField
        ref={inputRef}
        className="dk-link-address"
        mono
        readOnly
        value={address}
        spellCheck={false}
        onFocus={selectAll}
        onMouseDown={(event: MouseEvent<HTMLInputElement>) => {
          focusedByPress.current = document.activeElement !== event.currentTarget;
        }}
        onMouseUp={(event: MouseEvent<HTMLInputElement>) => {
          if (focusedByPress.current) event.preventDefault();
          focusedByPress.current = false;
        }}
      />
    </FormField>
  );
}
