// The transfer of ownership, for the owner: the open offer with its withdrawal, or the dialog
// that offers the community to one of the moderators.
import { useState } from 'react';
import { formatLongDate } from '../../i18n/format';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import { siteManageMember } from '../../ipc/site';
import { toSiteError } from '../../ipc/site-call';
import { Button, Select } from '../../ui';
import { useActionFailureText } from './manage-prompts';
import { ConfirmDialog, entryDate, NoteLine, type Note } from './manage-kit';
import type { ManagePageEntry } from './page-store';
import type { Capabilities } from './permissions';
import type { TeamModerator } from './team-list';
import { transferStateOf } from './transfer-state';

export interface TransferCardProps {
  community: CommunityDetail;
  caps: Capabilities;
  page: ManagePageEntry & { reload: () => void };
  moderators: readonly TeamModerator[];
}

export function TransferCard({ community, caps, page, moderators }: TransferCardProps) {
  useLanguage();
  const [note, setNote] = useState<Note | null>(null);
  const [open, setOpen] = useState(false);
  const [chosen, setChosen] = useState<string>('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const failureText = useActionFailureText();
  const state = transferStateOf(page.data, { id: null, owner: true }, moderators, Date.now());
  const picked = moderators.find((one) => one.id === chosen) ?? null;

  const withdraw = () => {
    if (busy) return;
    setBusy(true);
    setNote(null);
    siteManageMember(community.id, { action: 'transferCancel' })
      .then(() => {
        page.reload();
        setNote({ tone: 'success', text: pickText('The offer was withdrawn.', 'Teklif geri çekildi.') });
      })
      .catch((failure: unknown) => setNote({ tone: 'danger', text: failureText(failure, 'transfer') }))
      .finally(() => setBusy(false));
  };

  const offer = () => {
    if (busy || picked === null) return;
    setBusy(true);
    setError(null);
    siteManageMember(community.id, { action: 'transfer', user: picked.id })
      .then(() => {
        setOpen(false);
        page.reload();
        setNote({ tone: 'success', text: pickText(`Offer sent. Ownership moves when ${picked.name} accepts.`, `Teklif gitti. ${picked.name} kabul edince sahiplik geçer.`) });
      })
      .catch((failure: unknown) => {
        const record = toSiteError(failure);
        setError(failureText(failure, 'transfer'));
        if (record.kind === 'conflict' && record.code === 'devir-var') page.reload();
      })
      .finally(() => setBusy(false));
  };

  let body;
  if (state.kind === 'outgoing') {
    body = (
      <>
        <p>
          {state.moderator
            ? pickText(`${state.moderator.name} has not accepted the offer yet.`, `${state.moderator.name} teklifi henüz kabul etmedi.`)
            : pickText('An ownership offer is open.', 'Açık bir devir teklifi var.')}{' '}
          {pickText(`It lapses on ${formatLongDate(state.until)}.`, `Teklif ${formatLongDate(state.until)} tarihinde düşer.`)}
        </p>
        <Button variant="secondary" loading={busy} onClick={withdraw}>
          {pickText('Withdraw offer', 'Teklifi geri çek')}
        </Button>
      </>
    );
  } else if (moderators.length > 0) {
    body = (
      <>
        <p>
          {pickText(
            'The new owner is chosen from the moderators and has 7 days to accept. You stay a moderator with every permission.',
            'Yeni sahip moderatörler arasından seçilir ve teklifi 7 gün içinde kabul etmesi gerekir. Sen tüm izinlerle moderatör kalırsın.',
          )}
        </p>
        <Button
          variant="danger"
          disabled={caps.frozen}
          onClick={() => {
            setChosen('');
            setError(null);
            setOpen(true);
          }}
        >
          {pickText('Transfer ownership…', 'Sahipliği devret…')}
        </Button>
      </>
    );
  } else {
    body = <p>{pickText('Ownership can only go to a moderator. Make someone a moderator first.', 'Sahiplik yalnız bir moderatöre devredilir. Önce birini moderatör yap.')}</p>;
  }

  return (
    <section className="mg-card mg-transfer" data-tone="danger" aria-labelledby={`mg-transfer-${community.id}`}>
      <h3 className="mg-card-title" id={`mg-transfer-${community.id}`}>
        {pickText('Transfer ownership', 'Sahipliği devret')}
      </h3>
      {body}
      <NoteLine note={note} />
      <ConfirmDialog
        open={open}
        title={pickText(`Transfer ownership of ${community.name}?`, `${community.name} sahipliği devredilsin mi?`)}
        consequence={pickText('The moderator you pick becomes the owner as soon as they accept.', 'Seçtiğin moderatör kabul ettiği anda sahip olur.')}
        details={[
          pickText(
            'Name, visibility, slow mode, moderators, the log and deleting the community move to the new owner.',
            'Ad, görünürlük, yavaş mod, moderatörler, kayıt ve topluluğu silme yetkisi yeni sahibe geçer.',
          ),
          pickText('You stay a moderator with every permission; only the new owner can change that.', 'Sen tüm izinlerle moderatör kalırsın; bunu yalnız yeni sahip değiştirebilir.'),
          pickText(
            'The new owner’s account must be at least 7 days old and verified. The offer lapses after 7 days.',
            'Yeni sahibin hesabı en az 7 günlük ve doğrulanmış olmalı. Teklif 7 gün sonra düşer.',
          ),
        ]}
        typedName={community.name}
        blocked={picked === null}
        confirmLabel={picked ? pickText(`Offer to ${picked.name}`, `${picked.name} kişisine teklif et`) : pickText('Pick a moderator', 'Bir moderatör seç')}
        busy={busy}
        error={error}
        onConfirm={offer}
        onClose={() => setOpen(false)}
      >
        <label className="mg-field-label mg-transfer-choice">
          <span>{pickText('New owner', 'Yeni sahip')}</span>
          <Select
            value={chosen}
            onValueChange={setChosen}
            block
            aria-label={pickText('New owner', 'Yeni sahip')}
            placeholder={pickText('Pick a moderator', 'Bir moderatör seç')}
            options={moderators.map((one) => ({
              value: one.id,
              label: one.name,
              ...(one.joinedAt !== null ? { description: `${pickText('joined', 'katıldı')} ${entryDate(one.joinedAt)}` } : {}),
            }))}
          />
        </label>
      </ConfirmDialog>
    </section>
  );
}
