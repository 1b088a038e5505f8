// The kit's select on the accessible select primitive: keyboard and type-ahead come from the
// primitive, the list is a layer 6 px from the trigger kept 12 px inside the viewport.
//
// The list is attached to the document body, except inside a modal dialog: there the rest of the
// page is inert and lies below the dialog, so the list is attached to the dialog instead.
import { type ComponentPropsWithoutRef, type ReactNode, type Ref, useMemo, useState } from 'react';
import * as SelectPrimitive from '@radix-ui/react-select';
import { Check, ChevronDown } from 'lucide-react';
import { classNames } from './class-names';
import { dataFlag } from './data-flag';
import { mergeRefs } from './merge-refs';

export interface SelectOption {
  /** Not empty: the primitive keeps the empty value for "nothing chosen". */
  value: string;
  label: string;
  description?: ReactNode;
  disabled?: boolean;
}

type TriggerAttributes = Omit<ComponentPropsWithoutRef<'button'>, 'value' | 'defaultValue' | 'onChange' | 'dir'>;

export interface SelectProps extends TriggerAttributes {
  value?: string;
  onValueChange?: (value: string) => void;
  options: readonly SelectOption[];
  placeholder?: ReactNode;
  lead?: ReactNode;
  size?: 'md' | 'lg';
  invalid?: boolean;
  block?: boolean;
  ref?: Ref<HTMLButtonElement>;
}

export const SELECT_OFFSET = 6;
export const SELECT_COLLISION_PADDING = 12;

export function Select({
  value,
  onValueChange,
  options,
  placeholder,
  lead,
  size = 'md',
  disabled,
  invalid,
  block,
  className,
  ref,
  ...rest
}: SelectProps) {
  const [trigger, setTrigger] = useState<HTMLButtonElement | null>(null);
  const triggerRef = useMemo(() => mergeRefs(setTrigger, ref), [ref]);
  const container = trigger?.closest('dialog') ?? undefined;
  return (
    <SelectPrimitive.Root value={value ?? ''} onValueChange={onValueChange} disabled={disabled}>
      <SelectPrimitive.Trigger
        {...rest}
        ref={triggerRef}
        className={classNames('ui-select-trigger', className)}
        data-size={size}
        data-block={dataFlag(block)}
        aria-invalid={invalid || undefined}
      >
        {lead ? <span className="ui-select-lead">{lead}</span> : null}
        <span className="ui-select-value">
          <SelectPrimitive.Value placeholder={placeholder} />
        </span>
        <SelectPrimitive.Icon asChild>
          <ChevronDown className="ui-select-chevron" aria-hidden />
        </SelectPrimitive.Icon>
      </SelectPrimitive.Trigger>
      <SelectPrimitive.Portal container={container}>
        <SelectPrimitive.Content
          className="ui-select-content"
          position="popper"
          sideOffset={SELECT_OFFSET}
          collisionPadding={SELECT_COLLISION_PADDING}
        >
          <SelectPrimitive.Viewport>
            {options.map((option) => (
              <SelectPrimitive.Item key={option.value} value={option.value} disabled={option.disabled} className="ui-select-item">
                <span className="ui-select-item-text">
                  <SelectPrimitive.ItemText>{option.label}</SelectPrimitive.ItemText>
                  {option.description ? <span className="ui-select-item-description">{option.description}</span> : null}
                </span>
                <SelectPrimitive.ItemIndicator asChild>
                  <Check className="ui-select-check" aria-hidden />
                </SelectPrimitive.ItemIndicator>
              </SelectPrimitive.Item>
            ))}
          </SelectPrimitive.Viewport>
        </SelectPrimitive.Content>
      </SelectPrimitive.Portal>
    </SelectPrimitive.Root>
  );
}
