// What the flow shows once a draft was sent: the team has it now, and what happens next.
import { useEffect, useRef } from 'react';
import { pickText } from '../../../i18n';
import { Button } from '../../../ui';
import { untitled_skill } from '../portal/skill-rows';

export interface SentForReviewProps {
  title: string;
  paid: boolean;
  onBack: () => void;
}

export function SentForReview({ title, paid, onBack }: SentForReviewProps) {
  const heading = useRef<HTMLHeadingElement | null>(null);
  useEffect(() => heading.current?.focus(), []);
  const name = title.trim() || untitled_skill();
  return (
    <section className="dv-sent" aria-labelledby="dv-sent-heading">
      <h2 id="dv-sent-heading" ref={heading} tabIndex={-1}>
        {pickText('Sent for review', 'İncelemeye gönderildi')}
      </h2>
      <p>{pickText(`“${name}” is with the ZUV skills team now.`, `“${name}” artık ZUV skills ekibinde.`)}</p>
      <h3>{pickText('What happens next', 'Sırada ne var')}</h3>
      <ul>
        <li>
          {paid
            ? pickText('The team checks every new skill before it goes on sale.', 'Ekip her yeni skill’i satışa çıkmadan önce kontrol eder.')
            : pickText('The team checks the repository and its SKILL.md before it goes live.', 'Ekip, yayına girmeden önce depoyu ve SKILL.md dosyasını kontrol eder.')}
        </li>
        <li>
          {pickText(
            'You can follow it in Your skills: In review, then Live. If something needs changing, it shows “Needs changes” with a note.',
            'Skill’lerin bölümünden takip edebilirsin: İncelemede, sonra Yayında. Bir şeyin değişmesi gerekirse bir notla “Düzeltme gerekli” görünür.',
          )}
        </li>
        <li>{pickText('Once it’s live, people can find and install it right here in the app.', 'Yayına girdiğinde insanlar onu burada, uygulamada bulup kurabilir.')}</li>
      </ul>
      <Button variant="primary" onClick={onBack}>
        {pickText('Back to your skills', 'Skill’lerine dön')}
      </Button>
    </section>
  );
}
