// The widget kit: the small shared widgets every screen is built from, their placement helpers
// and the overlays that sit above the page.
export { classNames, type ClassValue } from './class-names';
export { dataFlag } from './data-flag';
export * from './floating';
export { Spinner, type SpinnerProps, type SpinnerSize } from './spinner';
export { Progress, type ProgressProps, type ProgressTone, progressPercent } from './progress';
export { Skeleton, type SkeletonProps, type SkeletonShape } from './skeleton';
export { EmptyState, type EmptyStateProps } from './empty-state';
export { LabelBadge, type LabelBadgeProps, type BadgeTone, type ItemKind, itemKindLabel } from './label-badge';
export { Chip, type ChipProps, chipRemoveLabel } from './chip';
export { Kbd } from './kbd';
export { Count, type CountProps } from './count';
export { Button, type ButtonProps, type ButtonVariant, type ControlSize } from './button';
export { IconButton, type IconButtonProps } from './icon-button';
export { TextField, type TextFieldProps } from './text-field';
export { FormField, type FormFieldProps } from './form-field';
export { Select, type SelectOption, type SelectProps } from './select';
export { Segmented, type SegmentedOption, type SegmentedProps } from './segmented';
export { Tabs, type TabItem, type TabsProps } from './tabs';
export { Tooltip, type TooltipProps } from './tooltip';
export { InstallButton, type InstallButtonProps } from './install-button';
export { type InstallState, type InstallButtonText, installButtonText, installPercent } from './install-button-text';
export { Sigil, type SigilProps } from './sigil';
export { sigilDrawing, sigilHash, sigilPaletteEntry, type SigilDrawing } from './sigil-drawing';
export { Avatar, type AvatarProps } from './avatar';
export { avatarPictureUrl, isAccountName } from './avatar-picture';
export { sizeClass, type MarkSizeClass } from './size-class';
export * from './overlays';
