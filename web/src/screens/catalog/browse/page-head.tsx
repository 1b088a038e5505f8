// The page head of Browse: the date line, the title, the Find Skill button in the app and the
// catalogue's status badge.
import type { ReactNode } from 'react';
import { formatWeekdayDate, pickText } from '../../../i18n';
import { SECTIONS, sectionLabel } from '../../../shell/frame/routes';
import type { BrowseSubView } from './landing-slot';

/** The sub-view's name, as the frame's sub-tabs call it. */
export function subViewName(view: BrowseSubView): string {
  const entry = SECTIONS.library?.find((section) => section.id === view);
  return entry ? sectionLabel(entry) : view;
}

/** Today's line carries the long weekday, day and month; the others only their name. */
export function dateLine(view: BrowseSubView, now: Date = new Date()): string {
  return view === 'today' ? `${subViewName(view)} · ${formatWeekdayDate(now)}` : subViewName(view);
}

export interface PageHeadProps {
  subView: BrowseSubView;
  /** The Find Skill button, in the app. */
  findSkill: ReactNode;
  badge: ReactNode;
}

export function PageHead({ subView, findSkill, badge }: PageHeadProps) {
  return (
    <header className="br-head">
      <div className="br-head-text">
        <p className="br-date">{dateLine(subView)}</p>
        <h1 className="br-title" id="browse-title">
          {pickText('Browse', 'Göz at')}
        </h1>
      </div>
      <div className="br-head-end">
        {findSkill}
        {badge}
      </div>
    </header>
  );
}
