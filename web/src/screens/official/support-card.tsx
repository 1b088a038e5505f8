// The support tab of the official community: one card that opens Help & support.
import { LifeBuoy } from 'lucide-react';
import { pickText } from '../../i18n/text';
import { useContentActions } from '../../shell/links/content-actions';
import { Button, EmptyState } from '../../ui';

export function SupportCard() {
  const { openSupport } = useContentActions();
  return (
    <section className="cm-support">
      <EmptyState
        art={<LifeBuoy />}
        title={pickText('Help & support', 'Yardım ve destek')}
        body={pickText(
          'Ask the ZUV team about your account, payments or a skill. The answer comes as a notification; only you and the team see your requests.',
          'Hesabın, ödemelerin ya da bir skill hakkında ZUV ekibine sor. Yanıt bildirim olarak gelir; kayıtlarını yalnız sen ve ekip görür.',
        )}
        actions={
          <Button variant="primary" disabled={!openSupport} onClick={() => openSupport?.(null)}>
            {pickText('Open Help & support', 'Yardım ve desteği aç')}
          </Button>
        }
      />
    </section>
  );
}

export { SupportCard as HelpCard };
