// The size step of a sigil or an avatar, for the styles: "xs" up to 20 px, "sm" up to 24 px.

export type MarkSizeClass = 'xs' | 'sm' | 'md';

export function sizeClass(size: number): MarkSizeClass {
  if (size <= 20) return 'xs';
  if (size <= 24) return 'sm';
  return 'md';
}
