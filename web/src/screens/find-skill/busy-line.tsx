// The line that says what the panel waits for, and the alert of its last problem.
import { CircleAlert } from 'lucide-react';
import { Spinner } from '../../ui';
import { type Problem, problemText, texts } from './find-texts';
import type { Busy } from './use-find-panel';

function busyText(busy: Busy): string | null {
  if (busy === 'agent') return texts.waitingAgent();
  if (busy === 'scan') return texts.scanning();
  if (busy === 'search') return texts.searching();
  return null;
}

export function BusyLine({ busy }: { busy: Busy | null }) {
  const text = busy === null ? null : busyText(busy);
  if (text === null) return null;
  return (
    <p className="fk-busy" role="status">
      <Spinner size="sm" />
      {text}
    </p>
  );
}

export function ProblemAlert({ problem }: { problem: Problem | null }) {
  if (problem === null) return null;
  return (
    <p className="fk-alert" role="alert">
      <CircleAlert aria-hidden />
      {problemText(problem)}
    </p>
  );
}

export function NoticeLine({ text }: { text: string | null }) {
  if (text === null) return null;
  return <p className="fk-notice">{text}</p>;
}
