// The head of a storefront section: kicker, title and lead, with an action beside them.
import type { ReactNode } from 'react';

export interface SectionHeadProps {
  id: string;
  kicker: string;
  title: string;
  lead: string;
  action?: ReactNode;
  /** The title takes the focus when a jump lands on the section. */
  focusable?: boolean;
}

export function SectionHead({ id, kicker, title, lead, action, focusable = false }: SectionHeadProps) {
  return (
    <header className="co-section-head">
      <div className="co-section-text">
        <p className="ts-kicker">{kicker}</p>
        <h2 id={id} className="co-section-title" tabIndex={focusable ? -1 : undefined}>
          {title}
        </h2>
        <p className="co-lead">{lead}</p>
      </div>
      {action ? <div className="co-section-action">{action}</div> : null}
    </header>
  );
}
