// The vote on an installed tool, shown only while measurement is on: "useful" and "not useful"
// as two small icon buttons, the vote of this view pressed, a spoken "Feedback saved." and a
// visible line when the vote could not be saved. The vote is not remembered beyond the view.
import { useRef, useState } from 'react';
import { ThumbsDown, ThumbsUp } from 'lucide-react';
import { pickText } from '../../i18n';
import { sendMeasurementFeedback, useMeasurementStatus } from '../../ipc/measurement-status';
import { IconButton } from '../../ui';
import type { ScreenSlotProps } from '../frame/slot-contract';
import './measurement-feedback.css';

export interface MeasurementFeedbackProps {
  itemId: string;
  /** The name the labels use. */
  name: string;
  /** The agent the item is installed in, when one is known. */
  agentId?: string | null;
}

type Vote = 'useful' | 'not-useful' | null;
type Outcome = 'saved' | 'failed' | null;

export function MeasurementFeedback({ itemId, name, agentId }: MeasurementFeedbackProps) {
  const status = useMeasurementStatus();
  const [vote, setVote] = useState<Vote>(null);
  const [outcome, setOutcome] = useState<Outcome>(null);
  const [sending, setSending] = useState(false);
  const sendingNow = useRef(false);
  if (status?.enabled !== true) return null;

  const send = (useful: boolean) => {
    if (sendingNow.current) return;
    sendingNow.current = true;
    setSending(true);
    setOutcome(null);
    sendMeasurementFeedback(itemId, useful, agentId ?? null)
      .then(
        () => {
          setVote(useful ? 'useful' : 'not-useful');
          setOutcome('saved');
        },
        () => setOutcome('failed'),
      )
      .finally(() => {
        sendingNow.current = false;
        setSending(false);
      });
  };

  const choices = [
    { useful: true, vote: 'useful', label: pickText(`${name} was useful`, `${name} işe yaradı`), icon: <ThumbsUp aria-hidden /> },
    { useful: false, vote: 'not-useful', label: pickText(`${name} was not useful`, `${name} işe yaramadı`), icon: <ThumbsDown aria-hidden /> },
  ] as const;
  return (
    <div className="measurement-feedback" role="group" aria-label={pickText(`Rate ${name}`, `${name} için oy ver`)} aria-busy={sending || undefined}>
      {choices.map((choice) => (
        <IconButton
          key={choice.vote}
          size="sm"
          label={choice.label}
          tooltip
          aria-pressed={vote === choice.vote}
          disabled={sending}
          icon={choice.icon}
          onClick={() => send(choice.useful)}
        />
      ))}
      <span className="ui-sr-only" role="status">
        {outcome === 'saved' ? pickText('Feedback saved.', 'Oy kaydedildi.') : ''}
      </span>
      {outcome === 'failed' ? <span className="measurement-feedback-error">{pickText('Vote could not be saved.', 'Oy kaydedilemedi.')}</span> : null}
    </div>
  );
}

/** The frame's usage-feedback slot: an install record's item, its shown name and its agent. */
export function UsageFeedbackSlot(handed: ScreenSlotProps) {
  const itemId = typeof handed.itemId === 'string' ? handed.itemId : '';
  const name = typeof handed.toolName === 'string' ? handed.toolName : itemId;
  const agentId = typeof handed.agentId === 'string' ? handed.agentId : null;
  return <MeasurementFeedback itemId={itemId} name={name} agentId={agentId} />;
}
