// Label and value pairs: the About card's facts and the source section's. A value given as text
// is the source's own (a publisher, a licence, a folder) and is shown isolated.
import type { ReactNode } from 'react';
import { OutsideText } from '../../ui';

export interface Fact {
  label: string;
  value: ReactNode;
}

export function FactList({ facts, className }: { facts: readonly Fact[]; className?: string }) {
  return (
    <dl className={className ?? 'sv-facts'}>
      {facts.map((fact) => (
        <div key={fact.label} className="sv-fact">
          <dt>{fact.label}</dt>
          <dd>{typeof fact.value === 'string' ? <OutsideText text={fact.value} /> : fact.value}</dd>
        </div>
      ))}
    </dl>
  );
}
