// The Settings section: the edit form, the two picture cards and, for the owner, the card that
// deletes the community after its name is typed.
import { useState } from 'react';
import { useLanguage } from '../../i18n/language';
import { countLabel, pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import { siteManageDelete } from '../../ipc/site';
import { toSiteError } from '../../ipc/site-call';
import { Button } from '../../ui';
import { CommunityEditForm } from './community-edit-form';
import { manageErrorText } from './manage-error-text';
import { ConfirmDialog } from './manage-kit';
import { CommunityPictureCard } from './picture-card';
import type { Capabilities } from './permissions';

export interface CommunitySettingsSectionProps {
  community: CommunityDetail;
  caps: Capabilities;
  onReloadCommunity: () => void;
  flash?: (text: string) => void;
  /** What the page does once the community is gone; a reload without it. */
  onDeleted?: () => void;
}

export function CommunitySettingsSection({ community, caps, onReloadCommunity, flash, onDeleted }: CommunitySettingsSectionProps) {
  useLanguage();
  return (
    <div className="mg-settings">
      <section className="mg-card" aria-labelledby={`mg-details-${community.id}`}>
        <h3 className="mg-card-title" id={`mg-details-${community.id}`}>
          {pickText('Details', 'Bilgiler')}
        </h3>
        <CommunityEditForm
          community={community}
          onSaved={(text) => {
            flash?.(text);
            onReloadCommunity();
          }}
        />
      </section>
      {caps.media ? (
        <section className="mg-card" aria-labelledby={`mg-pictures-${community.id}`}>
          <h3 className="mg-card-title" id={`mg-pictures-${community.id}`}>
            {pickText('Pictures', 'Görseller')}
          </h3>
          <CommunityPictureCard community={community} kind="avatar" frozen={caps.frozen} onReloadCommunity={onReloadCommunity} />
          <CommunityPictureCard community={community} kind="cover" frozen={caps.frozen} onReloadCommunity={onReloadCommunity} />
        </section>
      ) : null}
      {caps.remove ? <DeleteCard community={community} frozen={caps.frozen} onReloadCommunity={onReloadCommunity} {...(flash ? { flash } : {})} {...(onDeleted ? { onDeleted } : {})} /> : null}
    </div>
  );
}

interface DeleteCardProps {
  community: CommunityDetail;
  frozen: boolean;
  onReloadCommunity: () => void;
  flash?: (text: string) => void;
  onDeleted?: () => void;
}

function DeleteCard({ community, frozen, onReloadCommunity, flash, onDeleted }: DeleteCardProps) {
  const [asking, setAsking] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const name = community.name;
  const confirm = () => {
    if (busy) return;
    setBusy(true);
    setError(null);
    siteManageDelete(community.id).then(
      () => {
        setBusy(false);
        setAsking(false);
        flash?.(pickText(`${name} was deleted.`, `${name} silindi.`));
        (onDeleted ?? onReloadCommunity)();
      },
      (failure: unknown) => {
        setBusy(false);
        setError(manageErrorText(toSiteError(failure), 'delete'));
      },
    );
  };
  return (
    <section className="mg-card" data-tone="danger" aria-labelledby={`mg-delete-${community.id}`}>
      <h3 className="mg-card-title" id={`mg-delete-${community.id}`}>
        {pickText('Delete community', 'Topluluğu sil')}
      </h3>
      <p className="mg-hint">
        {pickText('Topics, replies, chat and memberships are deleted for good. This cannot be undone.', 'Konular, yanıtlar, sohbet ve üyelikler kalıcı olarak silinir. Geri alınamaz.')}
      </p>
      <Button
        variant="danger"
        disabled={frozen}
        onClick={() => {
          setError(null);
          setAsking(true);
        }}
      >
        {pickText('Delete community…', 'Topluluğu sil…')}
      </Button>
      <ConfirmDialog
        open={asking}
        typedName={name}
        title={pickText(`Delete ${name}?`, `${name} silinsin mi?`)}
        consequence={pickText('This deletes the community for everyone, at once and for good.', 'Topluluk herkes için hemen ve kalıcı olarak silinir.')}
        details={[
          pickText(
            `${countLabel(community.members, ['membership', 'memberships'], 'üyelik')}, every invitation and request end.`,
            `${countLabel(community.members, ['membership', 'memberships'], 'üyelik')}, tüm davetler ve istekler biter.`,
          ),
          pickText('Every topic and reply, the chat and the pictures are deleted.', 'Bütün konular ve yanıtlar, sohbet ve görseller silinir.'),
          pickText('The address may be taken by someone else afterwards.', 'Adres sonra başkası tarafından alınabilir.'),
        ]}
        confirmLabel={pickText('Delete for good', 'Kalıcı olarak sil')}
        busy={busy}
        error={error}
        onConfirm={confirm}
        onClose={() => setAsking(false)}
      />
    </section>
  );
}
