// The offer of the community's ownership to the viewer: accept it (after a confirmation) or
// decline it.
import { useState } from 'react';
import { formatLongDate } from '../../i18n/format';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import { siteManageMember } from '../../ipc/site';
import { Button } from '../../ui';
import { useActionFailureText } from './manage-prompts';
import { ConfirmDialog, NoteLine, type Note } from './manage-kit';

export interface IncomingOfferProps {
  community: CommunityDetail;
  until: number;
  /** Forces a load of the management page. */
  reloadPage: () => void;
  onReloadCommunity: () => void;
  flash?: (text: string) => void;
  /** The banner's action succeeded. */
  onDone?: () => void;
}

export function IncomingOffer({ community, until, reloadPage, onReloadCommunity, flash, onDone }: IncomingOfferProps) {
  useLanguage();
  const [busy, setBusy] = useState<'accept' | 'decline' | null>(null);
  const [asking, setAsking] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [note, setNote] = useState<Note | null>(null);
  const failureText = useActionFailureText();
  const owner = community.owner?.name || pickText('The owner', 'Sahip');

  const act = (accept: boolean) => {
    if (busy !== null) return;
    setBusy(accept ? 'accept' : 'decline');
    setError(null);
    setNote(null);
    siteManageMember(community.id, { action: accept ? 'transferAccept' : 'transferCancel' })
      .then(() => {
        setAsking(false);
        reloadPage();
        const text = accept ? pickText(`${community.name} is yours now.`, `${community.name} artık senin.`) : pickText('You declined the offer.', 'Teklifi reddettin.');
        flash?.(text);
        setNote({ tone: 'success', text });
        onReloadCommunity();
        onDone?.();
      })
      .catch((failure: unknown) => {
        if (accept) setError(failureText(failure, 'accept-transfer'));
        else setNote({ tone: 'danger', text: failureText(failure, 'transfer') });
      })
      .finally(() => setBusy(null));
  };

  return (
    <div className="mg-offer" role="status">
      <p>
        {pickText(`${owner} wants to hand this community to you.`, `${owner} bu topluluğun sahipliğini sana devretmek istiyor.`)}{' '}
        {pickText(`The offer lapses on ${formatLongDate(until)}.`, `Teklif ${formatLongDate(until)} tarihinde düşer.`)}
      </p>
      <span className="mg-offer-actions">
        <Button
          variant="primary"
          disabled={busy !== null}
          onClick={() => {
            setError(null);
            setAsking(true);
          }}
        >
          {pickText('Accept…', 'Kabul et…')}
        </Button>
        <Button variant="secondary" loading={busy === 'decline'} disabled={busy !== null} onClick={() => act(false)}>
          {pickText('Decline', 'Reddet')}
        </Button>
      </span>
      <NoteLine note={note} />
      <ConfirmDialog
        open={asking}
        danger={false}
        title={pickText(`Become the owner of ${community.name}?`, `${community.name} topluluğunun sahibi olmak istiyor musun?`)}
        consequence={pickText('Ownership moves to you at once.', 'Sahiplik hemen sana geçer.')}
        details={[
          pickText(
            'Name, visibility, slow mode, moderators, the log and deleting the community become your responsibility.',
            'Ad, görünürlük, yavaş mod, moderatörler, kayıt ve topluluğu silme yetkisi sende olur.',
          ),
          pickText(`${owner} stays a moderator with every permission.`, `${owner} tüm izinlerle moderatör kalır.`),
          pickText('As the owner you cannot leave until you hand the community on.', 'Sahip olarak topluluğu devretmeden ayrılamazsın.'),
        ]}
        confirmLabel={pickText('Become the owner', 'Sahip ol')}
        busy={busy === 'accept'}
        error={error}
        onConfirm={() => act(true)}
        onClose={() => setAsking(false)}
      />
    </div>
  );
}
