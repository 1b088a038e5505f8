// A profile picture file made ready for its kind: the avatar a square within 512 × 512 and
// 204,800 bytes, the cover within 1500 × 500 and 512,000 bytes.
import { describe, expect, it, vi } from 'vitest';
import type { PictureKind } from '../../../../../src/ipc/people-types';
import type { DecodedPicture, PictureCrop } from '../../../../../src/shell/site-kit';
import { PICTURE_ACCEPT, pictureData } from '../../../../../src/screens/people/edit/picture-file';

function fileOf(type: string, size: number): File {
  const file = new File(['x'], 'picture', { type });
  Object.defineProperty(file, 'size', { value: size });
  return file;
}

describe('pictureData', () => {
  it('offers PNG, JPEG and WebP', () => {
    expect(PICTURE_ACCEPT).toBe('image/png,image/jpeg,image/webp');
  });

  it.each<[PictureKind, PictureCrop, number]>([
    ['avatar', { sx: 500, sy: 0, sw: 2000, sh: 2000, width: 512, height: 512 }, 204_800],
    ['cover', { sx: 0, sy: 500, sw: 3000, sh: 1000, width: 1500, height: 500 }, 512_000],
  ])('brings a large %s to its size and bytes', async (kind, crop, maxBytes) => {
    const drawn: PictureCrop[] = [];
    const picture: DecodedPicture = {
      width: 3000,
      height: 2000,
      encode: (at, type, quality) => {
        drawn.push(at);
        return Promise.resolve(new Blob([new Uint8Array(quality > 0.8 ? maxBytes + 1 : maxBytes)], { type }));
      },
      close: () => undefined,
    };
    const read = vi.fn((blob: Blob) => Promise.resolve(`size=${blob.size}`));
    expect(await pictureData(kind, fileOf('image/png', 3_000_000), { decode: () => Promise.resolve(picture), read })).toEqual({ ok: true, data: `size=${maxBytes}` });
    expect(drawn[0]).toEqual(crop);
  });
});
