export { FOCUSABLE_SELECTOR, wrapTabFocus } from './focusable';
export { useControllableState } from './use-controllable-state';
export { closeOnOutsidePointer } from './close-on-outside-pointer';
export { Popover, type PopoverContent, type PopoverProps } from './popover';
export { Menu, type MenuAction, type MenuItem, type MenuLabel, type MenuProps, type MenuSeparator } from './menu';
export { Dialog, type DialogProps } from './dialog';
export { Sheet, type SheetProps } from './sheet';
export { Toast, ToastRegion, type ToastProps, type ToastRegionProps, type ToastTone } from './toast';
