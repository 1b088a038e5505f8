// One of a community's two picture cards: the stored picture (or the one just uploaded here),
// choosing a file that is made ready and uploaded, and removing the picture.
import { useEffect, useRef, useState } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import { siteManageMediaRemove, siteManageMediaUpload } from '../../ipc/site';
import { toSiteError } from '../../ipc/site-call';
import { CommunityAvatar, CommunityCover, PREPARED_PICTURE_ACCEPT, preparePicture, type PictureWorks } from '../../shell/site-kit';
import { Button } from '../../ui';
import { manageErrorText } from './manage-error-text';
import { NoteLine, type Note } from './manage-kit';
import { COMMUNITY_PICTURE_TARGETS, pictureChooseText, pictureDescription, pictureLabel, pictureProblemText, type CommunityPictureKind } from './picture-targets';

export interface CommunityPictureCardProps {
  community: CommunityDetail;
  kind: CommunityPictureKind;
  frozen: boolean;
  onReloadCommunity: () => void;
  /** The decoding and encoding; the browser's canvas without them. */
  works?: PictureWorks;
}

/** A picture chosen here: a prepared data URL, or none after a removal. */
type LocalChoice = { data: string | null } | null;

export function CommunityPictureCard({ community, kind, frozen, onReloadCommunity, works }: CommunityPictureCardProps) {
  useLanguage();
  const input = useRef<HTMLInputElement>(null);
  const stored = kind === 'avatar' ? community.avatar : community.cover;
  const [local, setLocal] = useState<LocalChoice>(null);
  const [busy, setBusy] = useState<'upload' | 'remove' | null>(null);
  const [note, setNote] = useState<Note | null>(null);
  useEffect(() => setLocal(null), [stored]);
  const shownData = local ? local.data : null;
  const has = local ? local.data !== null : Boolean(stored);
  const target = COMMUNITY_PICTURE_TARGETS[kind];

  const upload = async (file: File) => {
    setBusy('upload');
    setNote({ tone: 'info', text: pickText('Preparing the picture…', 'Görsel hazırlanıyor…') });
    const prepared = await preparePicture(file, target, works);
    if (!prepared.ok) {
      setBusy(null);
      setNote({ tone: 'danger', text: pictureProblemText(prepared.refusal) });
      return;
    }
    setNote({ tone: 'info', text: pickText('Uploading…', 'Yükleniyor…') });
    try {
      await siteManageMediaUpload(community.id, kind, prepared.data);
      setLocal({ data: prepared.data });
      setNote({ tone: 'success', text: pickText('Saved.', 'Kaydedildi.') });
      onReloadCommunity();
    } catch (failure) {
      setNote({ tone: 'danger', text: manageErrorText(toSiteError(failure), 'media') });
    } finally {
      setBusy(null);
    }
  };
  const remove = async () => {
    setBusy('remove');
    setNote(null);
    try {
      await siteManageMediaRemove(community.id, kind);
      setLocal({ data: null });
      setNote({ tone: 'success', text: pickText('Picture removed.', 'Görsel kaldırıldı.') });
      onReloadCommunity();
    } catch (failure) {
      setNote({ tone: 'danger', text: manageErrorText(toSiteError(failure), 'media') });
    } finally {
      setBusy(null);
    }
  };

  const picture = local ? (
    shownData ? (
      <img className={kind === 'avatar' ? 'mg-picture-avatar' : 'mg-picture-cover'} src={shownData} alt="" draggable={false} />
    ) : kind === 'avatar' ? (
      <CommunityAvatar name={community.name} path={null} size={96} />
    ) : null
  ) : kind === 'avatar' ? (
    <CommunityAvatar name={community.name} path={stored} size={96} />
  ) : (
    <CommunityCover path={stored} />
  );
  return (
    <div className="mg-picture" data-kind={kind} data-has-picture={has ? 'true' : 'false'} aria-busy={busy !== null}>
      <div className="mg-picture-frame">{picture}</div>
      <div className="mg-picture-words">
        <strong className="mg-picture-label">{pictureLabel(kind)}</strong>
        <span className="mg-hint">{`${pictureDescription(kind)} ${target.width}×${target.height}`}</span>
        <span className="mg-picture-buttons">
          <Button size="sm" variant="secondary" loading={busy === 'upload'} disabled={busy !== null || frozen} onClick={() => input.current?.click()}>
            {pictureChooseText(kind, has)}
          </Button>
          {has ? (
            <Button size="sm" variant="ghost" loading={busy === 'remove'} disabled={busy !== null || frozen} onClick={() => void remove()}>
              {pickText('Remove', 'Kaldır')}
            </Button>
          ) : null}
        </span>
        <input
          ref={input}
          className="mg-picture-input"
          type="file"
          hidden
          accept={PREPARED_PICTURE_ACCEPT}
          aria-label={pictureChooseText(kind, has)}
          onChange={(event) => {
            const file = event.target.files?.[0];
            event.target.value = '';
            if (file) void upload(file);
          }}
        />
        <NoteLine note={note} />
      </div>
    </div>
  );
}
