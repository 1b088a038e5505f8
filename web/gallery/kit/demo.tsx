// One demo card of the kit page: a titled box that tests and reviewers find by its id.
import type { ReactNode } from 'react';

export function Demo({ id, title, wide, children }: { id: string; title: string; wide?: boolean; children: ReactNode }) {
  return (
    <section className="gl-kit-demo" data-demo={id} data-wide={wide ? '' : undefined} aria-label={title}>
      <h3 className="gl-kit-title">{title}</h3>
      {children}
    </section>
  );
}

export function Row({ children, label }: { children: ReactNode; label?: string }) {
  return (
    <div className="gl-kit-row">
      {label ? <span className="gl-kit-label">{label}</span> : null}
      {children}
    </div>
  );
}
