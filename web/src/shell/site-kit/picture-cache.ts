// The site's pictures (avatars, covers) as data URLs: the page admits images only as `data:`,
// never from the site, so each picture path is fetched through the program. A path is asked for
// once; its answer is kept, the least recently shown first to go once the kept answers pass the
// bound, and a path whose fetch failed is not asked for again while the page runs. A dropped
// picture is fetched again the next time it is shown.
import { isDesktop } from '../../ipc';
import { siteCall } from '../../ipc/site-call';

/** The kept data URLs together stay under this many characters (64 MiB of text). */
export const PICTURE_CACHE_LIMIT = 64 * 1024 * 1024;

export interface PictureCache {
  /** The data URL of a path, null when it has none (no path, a failure, outside the desktop). */
  show(path: string | null | undefined): Promise<string | null>;
  /** What is known now without asking: a data URL, null for a remembered failure, else undefined. */
  peek(path: string): string | null | undefined;
  /** The characters kept now. */
  keptSize(): number;
}

export interface PictureCacheOptions {
  fetch: (path: string) => Promise<unknown>;
  limit?: number;
  enabled?: boolean;
}

function isImageDataUrl(value: unknown): value is string {
  return typeof value === 'string' && /^data:image\/(png|jpeg|webp);base64,/.test(value);
}

export function createPictureCache({ fetch, limit = PICTURE_CACHE_LIMIT, enabled = true }: PictureCacheOptions): PictureCache {
  // Map order is the order of showing: the first entry is the least recently shown.
  const kept = new Map<string, string>();
  const failed = new Set<string>();
  const asking = new Map<string, Promise<string | null>>();
  let size = 0;

  const keep = (path: string, url: string) => {
    const earlier = kept.get(path);
    if (earlier !== undefined) {
      kept.delete(path);
      size -= earlier.length;
    }
    if (url.length > limit) return;
    kept.set(path, url);
    size += url.length;
    for (const [oldest, value] of kept) {
      if (size <= limit) break;
      kept.delete(oldest);
      size -= value.length;
    }
  };

  const ask = (path: string): Promise<string | null> => {
    const running = asking.get(path);
    if (running) return running;
    const request = fetch(path).then(
      (answer) => {
        asking.delete(path);
        if (!isImageDataUrl(answer)) {
          failed.add(path);
          return null;
        }
        keep(path, answer);
        return answer;
      },
      () => {
        asking.delete(path);
        failed.add(path);
        return null;
      },
    );
    asking.set(path, request);
    return request;
  };

  return {
    show(path) {
      if (!enabled || !path) return Promise.resolve(null);
      if (failed.has(path)) return Promise.resolve(null);
      const url = kept.get(path);
      if (url !== undefined) {
        keep(path, url);
        return Promise.resolve(url);
      }
      return ask(path);
    },
    peek(path) {
      if (failed.has(path)) return null;
      return kept.get(path);
    },
    keptSize: () => size,
  };
}

/** The page's one picture cache; outside the desktop shell it has no pictures and asks nothing. */
export const sitePictures: PictureCache = createPictureCache({
  fetch: (path) => siteCall('site_community_media', { path }),
  enabled: isDesktop,
});
