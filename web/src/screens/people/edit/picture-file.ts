// A picture file chosen for the profile: its type and size are held against the kind's limits
// before a byte of it is read, and only a file that passes is read, as a data URL, for the
// upload.
import { pickText } from '../../../i18n/text';
import type { PictureKind } from '../../../ipc/people-types';

/** The largest file of each kind, in bytes. */
export const PICTURE_LIMITS: Readonly<Record<PictureKind, number>> = Object.freeze({ avatar: 204_800, cover: 512_000 });

export const PICTURE_TYPES: readonly string[] = ['image/png', 'image/jpeg', 'image/webp'];

/** What the file input offers. */
export const PICTURE_ACCEPT = PICTURE_TYPES.join(',');

export type PictureRefusal = 'type' | 'size';

/** Why a file of this type and size cannot be the kind's picture; null when it can. */
export function pictureRefusal(kind: PictureKind, file: { type: string; size: number }): PictureRefusal | null {
  if (!PICTURE_TYPES.includes(file.type)) return 'type';
  if (file.size > PICTURE_LIMITS[kind]) return 'size';
  return null;
}

export function pictureRefusalText(kind: PictureKind, refusal: PictureRefusal): string {
  if (refusal === 'type') return pickText('Use a PNG, JPEG or WebP picture.', 'PNG, JPEG ya da WebP bir görsel kullan.');
  return kind === 'avatar'
    ? pickText('The profile picture can be at most 200 KB.', 'Profil fotoğrafı en fazla 200 KB olabilir.')
    : pickText('The cover can be at most 500 KB.', 'Kapak görseli en fazla 500 KB olabilir.');
}

export function readAsDataUrl(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => (typeof reader.result === 'string' ? resolve(reader.result) : reject(new Error('unreadable')));
    reader.onerror = () => reject(reader.error ?? new Error('unreadable'));
    reader.readAsDataURL(file);
  });
}

export type PictureData = { ok: true; data: string } | { ok: false; refusal: PictureRefusal };

/** The file as a data URL when it may be the kind's picture; a refused file is never read. */
export async function pictureData(kind: PictureKind, file: File, read: (file: File) => Promise<string> = readAsDataUrl): Promise<PictureData> {
  const refusal = pictureRefusal(kind, file);
  if (refusal !== null) return { ok: false, refusal };
  return { ok: true, data: await read(file) };
}
