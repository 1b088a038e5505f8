// The replies the user sent in this visit, under the loaded ones: the name, "Sending…" or
// "Just now", and the text.
import { pickText } from '../../i18n/text';
import type { LocalReply } from './discussion-model';
import { MetaDot } from './row-parts';
import { SiteText } from './site-text';

export function LocalReplies({ replies }: { replies: readonly LocalReply[] }) {
  if (replies.length === 0) return null;
  return (
    <ul className="dc-replies dc-local-replies">
      {replies.map((reply) => (
        <li key={reply.id} className="dc-reply" data-state={reply.state}>
          <p className="dc-meta">
            <span className="dc-name">{reply.name}</span>
            <MetaDot />
            <span className="dc-time">{reply.state === 'sending' ? pickText('Sending…', 'Gönderiliyor…') : pickText('Just now', 'Az önce')}</span>
          </p>
          <SiteText text={reply.text} />
        </li>
      ))}
    </ul>
  );
}
