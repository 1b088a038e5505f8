// A picture file chosen for the profile, made ready for the upload: the avatar a square of at
// most 512 × 512, the cover at most 1500 × 500, each within its kind's bytes.
import type { PictureKind } from '../../../ipc/people-types';
import { PREPARED_PICTURE_ACCEPT, preparePicture, type PictureTarget, type PictureWorks, type PreparedPicture } from '../../../shell/site-kit';

/** What each kind is sent as: its largest size and its largest file, in bytes. */
export const PICTURE_TARGETS: Readonly<Record<PictureKind, Readonly<PictureTarget>>> = Object.freeze({
  avatar: Object.freeze({ width: 512, height: 512, maxBytes: 204_800 }),
  cover: Object.freeze({ width: 1500, height: 500, maxBytes: 512_000 }),
});

/** What the file input offers. */
export const PICTURE_ACCEPT = PREPARED_PICTURE_ACCEPT;

/** The file as the kind's picture, a data URL, or why it cannot be. */
export function pictureData(kind: PictureKind, file: File, works?: PictureWorks): Promise<PreparedPicture> {
  return preparePicture(file, PICTURE_TARGETS[kind], works);
}
