// A small label: a tone, an optional dot and icon, and the content or the name of an item kind.
import type { ComponentPropsWithoutRef, ReactNode } from 'react';
import { pickText } from '../i18n';
import { classNames } from './class-names';

export type BadgeTone = 'neutral' | 'outline' | 'success' | 'info' | 'warning' | 'danger';
export type ItemKind = 'skill' | 'mcp' | 'bundle';

export interface LabelBadgeProps extends ComponentPropsWithoutRef<'span'> {
  tone?: BadgeTone;
  kind?: ItemKind;
  icon?: ReactNode;
  dot?: boolean;
}

export function itemKindLabel(kind: ItemKind): string {
  if (kind === 'skill') return 'Skill';
  if (kind === 'mcp') return 'MCP';
  return pickText('Bundle', 'Paket');
}

export function LabelBadge({ tone = 'neutral', kind, icon, dot, children, className, ...rest }: LabelBadgeProps) {
  const content = children ?? (kind ? itemKindLabel(kind) : null);
  return (
    <span {...rest} className={classNames('ui-badge', className)} data-tone={tone} data-kind={kind}>
      {dot ? <span className="ui-badge-dot" /> : null}
      {icon}
      {content}
    </span>
  );
}
