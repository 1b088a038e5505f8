// The messages section of the people page; the conversations arrive with the messages screens.
import { pickText } from '../../../i18n/text';
import { notAvailableText } from '../../../shell/frame/slot-contract';

export function MessagesSection() {
  return (
    <section className="pp-messages" aria-label={pickText('Messages', 'Mesajlar')}>
      <p className="dk-placeholder-text">{notAvailableText()}</p>
    </section>
  );
}
