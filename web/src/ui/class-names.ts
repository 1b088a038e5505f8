// Joins class names for a widget's root: the widget's own class first, then whatever the caller
// passes. Empty and false entries drop out.

export type ClassValue = string | false | null | undefined;

export function classNames(...values: ClassValue[]): string {
  return values.filter((value): value is string => typeof value === 'string' && value !== '').join(' ');
}
