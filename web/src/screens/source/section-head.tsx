// The head of a section: its title, its tools (the document chooser, the refresh button) and a
// line below them (a note or the path bar).
import type { ReactNode } from 'react';

export interface SectionHeadProps {
  title: string;
  children?: ReactNode;
  note?: ReactNode;
}

export function SectionHead({ title, children, note }: SectionHeadProps) {
  return (
    <div className="sv-section-head">
      <div className="sv-section-bar">
        <h2 className="sv-section-title">{title}</h2>
        <div className="sv-section-tools">{children}</div>
      </div>
      {note ? <div className="sv-section-note">{note}</div> : null}
    </div>
  );
}
