// A picture chosen for the site, made ready for its upload: the type and the file's size are
// held against what may be read before a byte of it is read; then it is decoded, cropped from
// the centre to the target's shape, scaled down (never up) to the target's size and encoded as
// WebP (JPEG where the browser cannot write WebP) at falling qualities until it fits the
// target's bytes. A file that already has the shape, the size and the bytes goes as it is.
import { pickText } from '../../i18n/text';

export const PREPARED_PICTURE_TYPES: readonly string[] = ['image/png', 'image/jpeg', 'image/webp'];

/** What a file input for such a picture offers. */
export const PREPARED_PICTURE_ACCEPT = PREPARED_PICTURE_TYPES.join(',');

/** The largest file that is read at all, in bytes. */
export const PICTURE_READ_LIMIT = 20 * 1024 * 1024;

/** The qualities tried in turn, best first. */
export const PICTURE_QUALITY_STEPS: readonly number[] = [0.92, 0.85, 0.75, 0.62, 0.5, 0.38];

export interface PictureTarget {
  width: number;
  height: number;
  maxBytes: number;
  /** The qualities tried in turn, best first; `PICTURE_QUALITY_STEPS` without them. */
  qualities?: readonly number[];
}

/** From 0.85 down by 0.1 while above 0.2: the ladder of community pictures. */
export const COMMUNITY_PICTURE_QUALITY_STEPS: readonly number[] = [0.85, 0.75, 0.65, 0.55, 0.45, 0.35, 0.25];

export interface PictureSize {
  width: number;
  height: number;
}

/** The part of the source that is kept and the size it is drawn at. */
export interface PictureCrop {
  sx: number;
  sy: number;
  sw: number;
  sh: number;
  width: number;
  height: number;
}

/** unreadable: not decodable as a picture; too-heavy: no quality step fits the target's bytes. */
export type PictureRefusalReason = 'type' | 'too-big-to-read' | 'unreadable' | 'too-heavy';

export type PreparedPicture = { ok: true; data: string } | { ok: false; refusal: PictureRefusalReason };

/** The centre part of `source` with the target's shape, and the size it is drawn at: the
 *  target's size, or the part's own when that is smaller. */
export function pictureCrop(source: PictureSize, target: PictureSize): PictureCrop {
  const aspect = target.width / target.height;
  let sw = source.width;
  let sh = source.height;
  if (source.width / source.height > aspect) sw = Math.max(1, Math.min(source.width, Math.round(source.height * aspect)));
  else sh = Math.max(1, Math.min(source.height, Math.round(source.width / aspect)));
  const scale = Math.min(1, target.width / sw, target.height / sh);
  return {
    sx: Math.floor((source.width - sw) / 2),
    sy: Math.floor((source.height - sh) / 2),
    sw,
    sh,
    width: Math.max(1, Math.round(sw * scale)),
    height: Math.max(1, Math.round(sh * scale)),
  };
}

/** Whether the crop keeps the whole source at its own size. */
export function keepsWholePicture(source: PictureSize, crop: PictureCrop): boolean {
  return crop.sx === 0 && crop.sy === 0 && crop.sw === source.width && crop.sh === source.height && crop.width === source.width && crop.height === source.height;
}

/** The first encoding, by falling quality, that fits `maxBytes`; null when none does. */
export async function encodeWithin(encode: (quality: number) => Promise<Blob | null>, maxBytes: number, steps: readonly number[] = PICTURE_QUALITY_STEPS): Promise<Blob | null> {
  for (const quality of steps) {
    const blob = await encode(quality);
    if (blob && blob.size > 0 && blob.size <= maxBytes) return blob;
  }
  return null;
}

/** Why a file of this type and size is not read at all; null when it may be read. */
export function pictureRefusalBeforeReading(file: { type: string; size: number }): PictureRefusalReason | null {
  if (!PREPARED_PICTURE_TYPES.includes(file.type)) return 'type';
  if (file.size > PICTURE_READ_LIMIT) return 'too-big-to-read';
  return null;
}

export function pictureRefusalReasonText(refusal: PictureRefusalReason): string {
  switch (refusal) {
    case 'type':
      return pickText('Use a PNG, JPEG or WebP picture.', 'PNG, JPEG ya da WebP bir görsel kullan.');
    case 'too-big-to-read':
      return pickText('The picture file can be at most 20 MB.', 'Görsel dosyası en fazla 20 MB olabilir.');
    case 'unreadable':
      return pickText('This picture cannot be read. Use a PNG, JPEG or WebP picture.', 'Bu görsel okunamıyor. PNG, JPEG ya da WebP bir görsel kullan.');
    case 'too-heavy':
      return pickText('This picture cannot be made small enough. Try a simpler picture.', 'Bu görsel yeterince küçültülemiyor. Daha sade bir görsel dene.');
  }
}

export function readBlobAsDataUrl(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => (typeof reader.result === 'string' ? resolve(reader.result) : reject(new Error('unreadable')));
    reader.onerror = () => reject(reader.error ?? new Error('unreadable'));
    reader.readAsDataURL(file);
  });
}

/** The decoded picture a crop is drawn from. */
export interface DecodedPicture extends PictureSize {
  /** The crop drawn and encoded as `type` at `quality`; null when the browser gives nothing. */
  encode(crop: PictureCrop, type: string, quality: number): Promise<Blob | null>;
  close(): void;
}

async function decodeInCanvas(file: Blob): Promise<DecodedPicture> {
  const bitmap = await createImageBitmap(file);
  return {
    width: bitmap.width,
    height: bitmap.height,
    encode(crop, type, quality) {
      const canvas = document.createElement('canvas');
      canvas.width = crop.width;
      canvas.height = crop.height;
      const context = canvas.getContext('2d');
      if (!context) return Promise.resolve(null);
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'high';
      context.drawImage(bitmap, crop.sx, crop.sy, crop.sw, crop.sh, 0, 0, crop.width, crop.height);
      return new Promise((resolve) => canvas.toBlob(resolve, type, quality));
    },
    close: () => bitmap.close(),
  };
}

export interface PictureWorks {
  decode: (file: Blob) => Promise<DecodedPicture>;
  read: (file: Blob) => Promise<string>;
}

const BROWSER_WORKS: PictureWorks = { decode: decodeInCanvas, read: readBlobAsDataUrl };

/** The crop encoded as WebP, or as JPEG where the browser writes something else for WebP (an
 *  encoder without WebP answers PNG: the type of what came back decides, never the request). */
async function encodeCrop(picture: DecodedPicture, crop: PictureCrop, maxBytes: number, steps: readonly number[]): Promise<Blob | null> {
  const first = steps[0] ?? 0.92;
  const probe = await picture.encode(crop, 'image/webp', first);
  const type = probe?.type === 'image/webp' ? 'image/webp' : 'image/jpeg';
  return encodeWithin((quality) => (type === 'image/webp' && quality === first ? Promise.resolve(probe) : picture.encode(crop, type, quality)), maxBytes, steps);
}

/** The file made ready for the target, as a data URL, or why it cannot be. */
export async function preparePicture(file: File, target: PictureTarget, works: PictureWorks = BROWSER_WORKS): Promise<PreparedPicture> {
  const early = pictureRefusalBeforeReading(file);
  if (early !== null) return { ok: false, refusal: early };
  let picture: DecodedPicture;
  try {
    picture = await works.decode(file);
  } catch {
    return { ok: false, refusal: 'unreadable' };
  }
  try {
    if (picture.width < 1 || picture.height < 1) return { ok: false, refusal: 'unreadable' };
    const crop = pictureCrop(picture, target);
    if (keepsWholePicture(picture, crop) && file.size <= target.maxBytes) return { ok: true, data: await works.read(file) };
    const blob = await encodeCrop(picture, crop, target.maxBytes, target.qualities ?? PICTURE_QUALITY_STEPS);
    if (!blob) return { ok: false, refusal: 'too-heavy' };
    return { ok: true, data: await works.read(blob) };
  } catch {
    return { ok: false, refusal: 'unreadable' };
  } finally {
    picture.close();
  }
}
