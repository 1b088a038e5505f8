// A picture made ready for the site: the centre crop and its size, the falling qualities, the
// refusals before a byte is read, and the choice between sending the file as it is and encoding
// the crop (with WebP where the browser writes it, JPEG where not).
import { describe, expect, it, vi } from 'vitest';
import {
  encodeWithin,
  pictureCrop,
  pictureRefusalBeforeReading,
  pictureRefusalReasonText,
  preparePicture,
  COMMUNITY_PICTURE_QUALITY_STEPS,
  PICTURE_QUALITY_STEPS,
  PICTURE_READ_LIMIT,
  type DecodedPicture,
  type PictureCrop,
  type PictureRefusalReason,
  type PictureWorks,
} from '../../../../src/shell/site-kit/picture-prepare';

const AVATAR = { width: 512, height: 512, maxBytes: 204_800 };
const COVER = { width: 1500, height: 500, maxBytes: 512_000 };

/** A file of this type that claims `size` bytes without holding them. */
function fileOf(type: string, size: number): File {
  const file = new File(['x'], 'picture', { type });
  Object.defineProperty(file, 'size', { value: size });
  return file;
}

describe('pictureCrop', () => {
  it.each<[string, { width: number; height: number }, { width: number; height: number }, PictureCrop]>([
    ['a wide source to a square, scaled down', { width: 3000, height: 2000 }, AVATAR, { sx: 500, sy: 0, sw: 2000, sh: 2000, width: 512, height: 512 }],
    ['a tall source to a square', { width: 600, height: 1001 }, AVATAR, { sx: 0, sy: 200, sw: 600, sh: 600, width: 512, height: 512 }],
    ['a small square, never scaled up', { width: 100, height: 100 }, AVATAR, { sx: 0, sy: 0, sw: 100, sh: 100, width: 100, height: 100 }],
    ['a small wide source to a square, not scaled up', { width: 300, height: 200 }, AVATAR, { sx: 50, sy: 0, sw: 200, sh: 200, width: 200, height: 200 }],
    ['a large source to the cover', { width: 3000, height: 2000 }, COVER, { sx: 0, sy: 500, sw: 3000, sh: 1000, width: 1500, height: 500 }],
    ['a very wide source to the cover', { width: 6000, height: 500 }, COVER, { sx: 2250, sy: 0, sw: 1500, sh: 500, width: 1500, height: 500 }],
    ['a cover of exactly the size, kept whole', { width: 1500, height: 500 }, COVER, { sx: 0, sy: 0, sw: 1500, sh: 500, width: 1500, height: 500 }],
    ['a single pixel to the cover, never below one pixel', { width: 1, height: 1 }, COVER, { sx: 0, sy: 0, sw: 1, sh: 1, width: 1, height: 1 }],
  ])('%s', (_case, source, target, crop) => {
    expect(pictureCrop(source, target)).toEqual(crop);
  });

  it('keeps the target shape within a pixel and the crop within the source', () => {
    for (const [width, height] of [[1999, 1333], [777, 3001], [1501, 499], [4097, 17]] as const) {
      const crop = pictureCrop({ width, height }, COVER);
      expect(crop.sx + crop.sw).toBeLessThanOrEqual(width);
      expect(crop.sy + crop.sh).toBeLessThanOrEqual(height);
      expect(crop.width).toBeLessThanOrEqual(COVER.width);
      expect(crop.height).toBeLessThanOrEqual(COVER.height);
      expect(Math.abs(crop.width - crop.height * 3)).toBeLessThanOrEqual(3);
    }
  });
});

describe('encodeWithin', () => {
  const blobOf = (size: number) => new Blob([new Uint8Array(size)]);

  it('lowers the quality step by step and stops at the first that fits', async () => {
    const sizes = new Map(PICTURE_QUALITY_STEPS.map((quality, index) => [quality, 1000 - index * 150]));
    const encode = vi.fn((quality: number) => Promise.resolve(blobOf(sizes.get(quality) ?? 0)));
    const blob = await encodeWithin(encode, 700);
    expect(blob?.size).toBe(700);
    expect(encode.mock.calls.map(([quality]) => quality)).toEqual(PICTURE_QUALITY_STEPS.slice(0, 3));
    expect([...PICTURE_QUALITY_STEPS].sort((a, b) => b - a)).toEqual(PICTURE_QUALITY_STEPS);
  });

  it('answers null when no step fits, after trying each once', async () => {
    const encode = vi.fn(() => Promise.resolve(blobOf(701)));
    expect(await encodeWithin(encode, 700)).toBeNull();
    expect(encode).toHaveBeenCalledTimes(PICTURE_QUALITY_STEPS.length);
  });

  it('passes over an empty or missing encoding', async () => {
    const answers = [null, blobOf(0), blobOf(5)];
    expect((await encodeWithin(() => Promise.resolve(answers.shift() ?? null), 10))?.size).toBe(5);
  });
});

/** A decoded picture of this size whose encodings weigh what `weigh` says. */
function fakeWorks(width: number, height: number, weigh: (type: string, quality: number) => number, writes: (type: string) => string = (type) => type) {
  const encodes: { crop: PictureCrop; type: string; quality: number }[] = [];
  const close = vi.fn();
  const picture: DecodedPicture = {
    width,
    height,
    encode(crop, type, quality) {
      encodes.push({ crop, type, quality });
      return Promise.resolve(new Blob([new Uint8Array(weigh(type, quality))], { type: writes(type) }));
    },
    close,
  };
  const works: PictureWorks = {
    decode: vi.fn(() => Promise.resolve(picture)),
    read: vi.fn((blob: Blob) => Promise.resolve(`data:${blob.type || 'x'};size=${blob.size}`)),
  };
  return { works, encodes, close };
}

describe('preparePicture', () => {
  it.each<[string, File, PictureRefusalReason]>([
    ['a GIF', fileOf('image/gif', 100), 'type'],
    ['an SVG', fileOf('image/svg+xml', 100), 'type'],
    ['a file without a type', fileOf('', 100), 'type'],
    ['a PNG over the read limit', fileOf('image/png', PICTURE_READ_LIMIT + 1), 'too-big-to-read'],
  ])('refuses %s before reading or decoding it', async (_case, file, refusal) => {
    const { works } = fakeWorks(10, 10, () => 1);
    expect(await preparePicture(file, AVATAR, works)).toEqual({ ok: false, refusal });
    expect(works.decode).not.toHaveBeenCalled();
    expect(works.read).not.toHaveBeenCalled();
  });

  it('reads a PNG of exactly the read limit', () => {
    expect(pictureRefusalBeforeReading({ type: 'image/png', size: PICTURE_READ_LIMIT })).toBeNull();
  });

  it('sends a square within the size and the bytes as it is', async () => {
    const file = fileOf('image/jpeg', 204_800);
    const { works, encodes, close } = fakeWorks(512, 512, () => 1);
    expect(await preparePicture(file, AVATAR, works)).toEqual({ ok: true, data: 'data:image/jpeg;size=204800' });
    expect(works.read).toHaveBeenCalledWith(file);
    expect(encodes).toEqual([]);
    expect(close).toHaveBeenCalled();
  });

  it.each<[string, number, number, number]>([
    ['a square over the bytes', 512, 512, 204_801],
    ['a square over the size', 513, 513, 1000],
    ['a picture of another shape', 512, 400, 1000],
  ])('encodes %s', async (_case, width, height, size) => {
    const { works, encodes } = fakeWorks(width, height, () => 1000);
    const answer = await preparePicture(fileOf('image/png', size), AVATAR, works);
    expect(answer).toEqual({ ok: true, data: 'data:image/webp;size=1000' });
    expect(encodes[0]?.crop).toEqual(pictureCrop({ width, height }, AVATAR));
  });

  it('encodes WebP at falling qualities until it fits, without encoding the first step twice', async () => {
    const { works, encodes } = fakeWorks(3000, 2000, (_type, quality) => (quality > 0.7 ? 300_000 : 150_000));
    expect(await preparePicture(fileOf('image/png', 5_000_000), AVATAR, works)).toEqual({ ok: true, data: 'data:image/webp;size=150000' });
    expect(encodes.map(({ type, quality }) => [type, quality])).toEqual(PICTURE_QUALITY_STEPS.slice(0, 4).map((quality) => ['image/webp', quality]));
    expect(encodes[0]?.crop).toEqual({ sx: 500, sy: 0, sw: 2000, sh: 2000, width: 512, height: 512 });
  });

  it('encodes JPEG where the browser writes PNG for WebP', async () => {
    const { works, encodes } = fakeWorks(3000, 2000, () => 1000, (type) => (type === 'image/webp' ? 'image/png' : type));
    expect(await preparePicture(fileOf('image/png', 5_000_000), COVER, works)).toEqual({ ok: true, data: 'data:image/jpeg;size=1000' });
    expect(encodes.map(({ type }) => type)).toEqual(['image/webp', 'image/jpeg']);
  });

  it('refuses a picture that no quality brings within the bytes', async () => {
    const { works, encodes, close } = fakeWorks(3000, 2000, () => 600_000);
    expect(await preparePicture(fileOf('image/png', 5_000_000), COVER, works)).toEqual({ ok: false, refusal: 'too-heavy' });
    expect(encodes).toHaveLength(PICTURE_QUALITY_STEPS.length);
    expect(works.read).not.toHaveBeenCalled();
    expect(close).toHaveBeenCalled();
  });

  it('refuses a file that does not decode, and one whose encoding fails', async () => {
    const broken: PictureWorks = { decode: () => Promise.reject(new Error('InvalidStateError')), read: vi.fn() };
    expect(await preparePicture(fileOf('image/png', 100), AVATAR, broken)).toEqual({ ok: false, refusal: 'unreadable' });
    const { works, close } = fakeWorks(900, 900, () => 1);
    works.read = () => Promise.reject(new Error('NotReadableError'));
    expect(await preparePicture(fileOf('image/png', 100), AVATAR, works)).toEqual({ ok: false, refusal: 'unreadable' });
    expect(close).toHaveBeenCalled();
  });

  it('words each refusal', () => {
    expect((['type', 'too-big-to-read', 'unreadable', 'too-heavy'] as const).map(pictureRefusalReasonText)).toEqual([
      'Use a PNG, JPEG or WebP picture.',
      'The picture file can be at most 20 MB.',
      'This picture cannot be read. Use a PNG, JPEG or WebP picture.',
      'This picture cannot be made small enough. Try a simpler picture.',
    ]);
  });
});

describe('community pictures', () => {
  const ladder = [0.85, 0.75, 0.65, 0.55, 0.45, 0.35, 0.25];
  const community = (target: { width: number; height: number; maxBytes: number }) => ({ ...target, qualities: COMMUNITY_PICTURE_QUALITY_STEPS });

  it('walks from 0.85 down to 0.25 by 0.1', () => {
    expect(COMMUNITY_PICTURE_QUALITY_STEPS.map((quality) => Math.round(quality * 100))).toEqual(ladder.map((quality) => Math.round(quality * 100)));
  });

  it.each<[string, { width: number; height: number }, typeof COVER, Partial<PictureCrop>]>([
    ['a 4000 × 1000 cover source keeps its central 3000 × 1000 drawn at 1500 × 500', { width: 4000, height: 1000 }, COVER, { sx: 500, sy: 0, sw: 3000, sh: 1000, width: 1500, height: 500 }],
    ['a 1000 × 4000 avatar source keeps its central 1000 × 1000', { width: 1000, height: 4000 }, AVATAR, { sx: 0, sy: 1500, sw: 1000, sh: 1000, width: 512, height: 512 }],
  ])('%s', async (_case, source, target, crop) => {
    const { works, encodes } = fakeWorks(source.width, source.height, () => 1000);
    await preparePicture(fileOf('image/jpeg', 3_000_000), community(target), works);
    expect(encodes[0]?.crop).toEqual(crop);
  });

  it('falls back to JPEG through the whole ladder when the canvas answers PNG for WebP', async () => {
    const { works, encodes } = fakeWorks(4000, 1000, (type, quality) => (type === 'image/jpeg' && quality < 0.3 ? 400_000 : 600_000), (type) => (type === 'image/webp' ? 'image/png' : type));
    expect(await preparePicture(fileOf('image/png', 5_000_000), community(COVER), works)).toEqual({ ok: true, data: 'data:image/jpeg;size=400000' });
    expect(encodes.map(({ type, quality }) => [type, quality])).toEqual([['image/webp', 0.85], ...ladder.map((quality) => ['image/jpeg', quality])]);
  });

  it('stops at the first WebP quality that fits, probing only once', async () => {
    const { works, encodes } = fakeWorks(2000, 2000, (_type, quality) => (quality > 0.6 ? 300_000 : 150_000));
    expect(await preparePicture(fileOf('image/png', 5_000_000), community(AVATAR), works)).toEqual({ ok: true, data: 'data:image/webp;size=150000' });
    expect(encodes.map(({ quality }) => quality)).toEqual([0.85, 0.75, 0.65, 0.55]);
  });

  it('refuses an avatar still over 200 KiB at 0.25, and reads nothing for an upload', async () => {
    const { works, encodes } = fakeWorks(2000, 2000, () => 204_801);
    expect(await preparePicture(fileOf('image/png', 5_000_000), community(AVATAR), works)).toEqual({ ok: false, refusal: 'too-heavy' });
    expect(encodes.at(-1)?.quality).toBe(0.25);
    expect(works.read).not.toHaveBeenCalled();
  });
});
