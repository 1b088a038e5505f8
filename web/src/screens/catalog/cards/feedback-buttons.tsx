// The feedback buttons of an item installed on the target agent, shown only while measurement
// is on: a vote for useful or not, and the saved or failed line after it.
import { useState } from 'react';
import { ThumbsDown, ThumbsUp } from 'lucide-react';
import { pickText } from '../../../i18n';
import { IconButton } from '../../../ui';
import { sendFeedback, useMeasurementOn } from './measurement';

type Outcome = 'none' | 'saved' | 'failed';

export function FeedbackButtons({ itemId, agentId }: { itemId: string; agentId: string }) {
  const on = useMeasurementOn();
  const [outcome, setOutcome] = useState<Outcome>('none');
  const [sending, setSending] = useState(false);
  if (!on) return null;
  const vote = (useful: boolean) => {
    setSending(true);
    sendFeedback(itemId, useful, agentId)
      .then(
        () => setOutcome('saved'),
        () => setOutcome('failed'),
      )
      .finally(() => setSending(false));
  };
  return (
    <div className="cc-feedback" role="group" aria-label={pickText('Feedback', 'Geri bildirim')}>
      <IconButton size="sm" label={pickText('Useful', 'Yararlı')} disabled={sending} icon={<ThumbsUp aria-hidden />} onClick={() => vote(true)} />
      <IconButton size="sm" label={pickText('Not useful', 'Yararlı değil')} disabled={sending} icon={<ThumbsDown aria-hidden />} onClick={() => vote(false)} />
      {outcome !== 'none' ? (
        <span className="cc-feedback-status" role="status">
          {outcome === 'saved' ? pickText('Feedback saved.', 'Oy kaydedildi.') : pickText('Vote could not be saved.', 'Oy kaydedilemedi.')}
        </span>
      ) : null}
    </div>
  );
}
