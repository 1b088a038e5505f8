// A profile picture file: its type and size held against the kind's limits before it is read,
// and read only when both pass.
import { describe, expect, it, vi } from 'vitest';
import type { PictureKind } from '../../../../../src/ipc/people-types';
import { pictureData, pictureRefusal, pictureRefusalText, type PictureRefusal } from '../../../../../src/screens/people/edit/picture-file';

/** A file of this type that claims `size` bytes without holding them. */
function fileOf(type: string, size: number): File {
  const file = new File(['x'], 'picture', { type });
  Object.defineProperty(file, 'size', { value: size });
  return file;
}

describe('pictureRefusal', () => {
  it.each<[PictureKind, string, number, PictureRefusal | null]>([
    ['avatar', 'image/png', 1, null],
    ['avatar', 'image/jpeg', 204_800, null],
    ['avatar', 'image/webp', 204_801, 'size'],
    ['avatar', 'image/gif', 10, 'type'],
    ['avatar', 'image/svg+xml', 10, 'type'],
    ['avatar', '', 10, 'type'],
    ['avatar', 'image/gif', 999_999, 'type'],
    ['cover', 'image/png', 512_000, null],
    ['cover', 'image/png', 512_001, 'size'],
    ['cover', 'image/jpeg', 204_801, null],
  ])('%s of %s, %i bytes: %s', (kind, type, size, refusal) => {
    expect(pictureRefusal(kind, { type, size })).toBe(refusal);
  });

  it('words each refusal', () => {
    expect(pictureRefusalText('avatar', 'type')).toBe('Use a PNG, JPEG or WebP picture.');
    expect(pictureRefusalText('avatar', 'size')).toBe('The profile picture can be at most 200 KB.');
    expect(pictureRefusalText('cover', 'size')).toBe('The cover can be at most 500 KB.');
  });
});

describe('pictureData', () => {
  it.each<[string, PictureKind, File, PictureRefusal]>([
    ['a GIF', 'avatar', fileOf('image/gif', 100), 'type'],
    ['an avatar of 204,801 bytes', 'avatar', fileOf('image/png', 204_801), 'size'],
    ['a cover of 512,001 bytes', 'cover', fileOf('image/webp', 512_001), 'size'],
  ])('refuses %s without reading it', async (_case, kind, file, refusal) => {
    const read = vi.fn(() => Promise.resolve('data:,'));
    expect(await pictureData(kind, file, read)).toEqual({ ok: false, refusal });
    expect(read).not.toHaveBeenCalled();
  });

  it('reads an avatar of exactly 204,800 bytes', async () => {
    const file = fileOf('image/png', 204_800);
    const read = vi.fn(() => Promise.resolve('data:image/png;base64,AAAA'));
    expect(await pictureData('avatar', file, read)).toEqual({ ok: true, data: 'data:image/png;base64,AAAA' });
    expect(read).toHaveBeenCalledWith(file);
  });
});
