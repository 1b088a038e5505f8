// A badge as a tag: its mark and name, titled with its rule.
import type { ReactNode } from 'react';
import { Award } from 'lucide-react';
import { badgeName, badgeRule } from './badge-catalogue';

export function BadgeTag({ badge, children }: { badge: string; children?: ReactNode }) {
  return (
    <span className="cm-badge" data-badge={badge} title={badgeRule(badge) ?? undefined}>
      <Award className="cm-badge-mark" aria-hidden />
      <span className="cm-badge-name">{badgeName(badge)}</span>
      {children}
    </span>
  );
}
