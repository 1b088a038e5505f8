// What a community's pictures are sent as, and the words of a picture that cannot be sent.
import { pickText } from '../../i18n/text';
import { COMMUNITY_PICTURE_QUALITY_STEPS, type PictureRefusalReason, type PictureTarget } from '../../shell/site-kit';

export type CommunityPictureKind = 'avatar' | 'cover';

/** The avatar 512 × 512 within 200 KiB, the cover 1500 × 500 within 500 KiB. */
export const COMMUNITY_PICTURE_TARGETS: Readonly<Record<CommunityPictureKind, Readonly<PictureTarget>>> = Object.freeze({
  avatar: Object.freeze({ width: 512, height: 512, maxBytes: 204_800, qualities: COMMUNITY_PICTURE_QUALITY_STEPS }),
  cover: Object.freeze({ width: 1500, height: 500, maxBytes: 512_000, qualities: COMMUNITY_PICTURE_QUALITY_STEPS }),
});

export function pictureProblemText(refusal: PictureRefusalReason): string {
  switch (refusal) {
    case 'type':
      return pickText('Choose a WebP, JPEG or PNG file.', 'WebP, JPEG ya da PNG dosyası seç.');
    case 'too-big-to-read':
      return pickText('This file is over 20 MB. Choose a smaller one.', 'Bu dosya 20 MB’tan büyük. Daha küçüğünü seç.');
    case 'too-heavy':
      return pickText('The picture stays too large even after shrinking. Try a simpler one.', 'Görsel küçültüldükten sonra da çok büyük. Daha sade bir görsel dene.');
    default:
      return pickText('This picture could not be opened. Try another file.', 'Bu görsel açılamadı. Başka bir dosya dene.');
  }
}

export function pictureLabel(kind: CommunityPictureKind): string {
  return kind === 'avatar' ? pickText('Picture', 'Fotoğraf') : pickText('Cover', 'Kapak');
}

export function pictureDescription(kind: CommunityPictureKind): string {
  return kind === 'avatar'
    ? pickText('Square, cropped from the centre. WebP, JPEG or PNG.', 'Kare; ortadan kırpılır. WebP, JPEG ya da PNG.')
    : pickText('Wide, cropped to 3:1 from the centre. WebP, JPEG or PNG.', 'Geniş; ortadan 3’e 1 kırpılır. WebP, JPEG ya da PNG.');
}

/** The choose button's words: "Choose" without a picture, "Replace" with one. */
export function pictureChooseText(kind: CommunityPictureKind, has: boolean): string {
  if (kind === 'avatar') return has ? pickText('Replace picture', 'Fotoğrafı değiştir') : pickText('Choose picture', 'Fotoğraf seç');
  return has ? pickText('Replace cover', 'Kapağı değiştir') : pickText('Choose cover', 'Kapak seç');
}
