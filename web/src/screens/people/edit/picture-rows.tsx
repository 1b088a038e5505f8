// The own profile's two pictures, each with its preview through the picture cache, "Upload"
// (a file chosen, checked, scaled and compressed, and sent) and "Remove" after a question. A refusal shows under
// its row.
import { useRef, useState } from 'react';
import { pickText } from '../../../i18n/text';
import type { PictureKind, Profile } from '../../../ipc/people-types';
import { siteCall, toSiteError } from '../../../ipc/site-call';
import { pictureRefusalReasonText, SiteAvatar, useSitePicture } from '../../../shell/site-kit';
import { Button } from '../../../ui';
import { ConfirmDialog } from '../confirm-dialog';
import { peopleErrorText } from '../people-error-text';
import { usePeoplePage } from '../people-page';
import { PICTURE_ACCEPT, pictureData } from './picture-file';

function kindLabel(kind: PictureKind): string {
  return kind === 'avatar' ? pickText('Profile picture', 'Profil fotoğrafı') : pickText('Cover', 'Kapak görseli');
}

function CoverPreview({ path }: { path: string | null }) {
  const url = useSitePicture(path);
  return <span className="pe-cover-preview">{url ? <img src={url} alt="" draggable={false} /> : null}</span>;
}

interface PictureRowProps {
  kind: PictureKind;
  profile: Profile;
  onChange: (profile: Profile) => void;
}

function PictureRow({ kind, profile, onChange }: PictureRowProps) {
  const page = usePeoplePage();
  const input = useRef<HTMLInputElement | null>(null);
  const [busy, setBusy] = useState<'upload' | 'remove' | null>(null);
  const [error, setError] = useState('');
  const [asking, setAsking] = useState(false);
  const path = profile[kind];
  const label = kindLabel(kind);
  const name = profile.name || profile.handle || profile.id;

  const upload = async (file: File) => {
    setError('');
    setBusy('upload');
    try {
      const read = await pictureData(kind, file);
      if (!read.ok) {
        setError(pictureRefusalReasonText(read.refusal));
        return;
      }
      const url = await siteCall('site_people_picture_upload', { kind, data: read.data });
      onChange({ ...profile, [kind]: url });
      page.flash(kind === 'avatar' ? pickText('Your profile picture is changed.', 'Profil fotoğrafın değişti.') : pickText('Your cover is changed.', 'Kapak görselin değişti.'));
    } catch (failure) {
      setError(peopleErrorText(toSiteError(failure), 'action'));
    } finally {
      setBusy(null);
    }
  };

  const remove = async () => {
    setBusy('remove');
    setError('');
    try {
      await siteCall('site_people_picture_remove', { kind });
      onChange({ ...profile, [kind]: null });
      setAsking(false);
      page.flash(kind === 'avatar' ? pickText('Your profile picture is removed.', 'Profil fotoğrafın kaldırıldı.') : pickText('Your cover is removed.', 'Kapak görselin kaldırıldı.'));
    } catch (failure) {
      setError(peopleErrorText(toSiteError(failure), 'action'));
    } finally {
      setBusy(null);
    }
  };

  return (
    <div className="pe-picture" data-kind={kind}>
      {kind === 'avatar' ? <SiteAvatar name={name} path={path} size={64} className="pe-avatar-preview" /> : <CoverPreview path={path} />}
      <div className="pe-picture-text">
        <span className="pe-label">{label}</span>
        <span className="pe-note">
          {kind === 'avatar'
            ? pickText('PNG, JPEG or WebP; sent as a square of up to 512 × 512.', 'PNG, JPEG ya da WebP; en fazla 512 × 512 bir kare olarak gönderilir.')
            : pickText('PNG, JPEG or WebP; sent at up to 1500 × 500.', 'PNG, JPEG ya da WebP; en fazla 1500 × 500 olarak gönderilir.')}
        </span>
        {error && !asking ? (
          <p className="pe-field-error" role="alert">
            {error}
          </p>
        ) : null}
      </div>
      <div className="pe-picture-actions">
        <input
          ref={input}
          className="pe-file"
          type="file"
          accept={PICTURE_ACCEPT}
          tabIndex={-1}
          aria-label={pickText(`${label} file`, `${label} dosyası`)}
          data-kind={kind}
          onChange={(event) => {
            const file = event.target.files?.[0];
            event.target.value = '';
            if (file) void upload(file);
          }}
        />
        <Button variant="secondary" size="sm" loading={busy === 'upload'} onClick={() => input.current?.click()}>
          {kind === 'avatar' ? pickText('Upload picture', 'Fotoğraf yükle') : pickText('Upload cover', 'Kapak yükle')}
        </Button>
        {path ? (
          <Button variant="ghost" size="sm" onClick={() => setAsking(true)}>
            {pickText('Remove', 'Kaldır')}
          </Button>
        ) : null}
      </div>
      <ConfirmDialog
        open={asking}
        title={kind === 'avatar' ? pickText('Remove your profile picture?', 'Profil fotoğrafın kaldırılsın mı?') : pickText('Remove your cover?', 'Kapak görselin kaldırılsın mı?')}
        body={pickText('People will see the plain figure in its place.', 'Onun yerine sade bir görsel görünür.')}
        confirm={pickText('Remove', 'Kaldır')}
        busy={busy === 'remove'}
        error={asking ? error : ''}
        onConfirm={() => void remove()}
        onClose={() => {
          setAsking(false);
          setError('');
        }}
      />
    </div>
  );
}

export function PictureRows({ profile, onChange }: { profile: Profile; onChange: (profile: Profile) => void }) {
  return (
    <div className="pe-pictures">
      <PictureRow kind="avatar" profile={profile} onChange={onChange} />
      <PictureRow kind="cover" profile={profile} onChange={onChange} />
    </div>
  );
}
