// Which owner names may ask GitHub for a profile picture, and where that picture lives.
import { GITHUB_WEB_URL } from '../config/github';

/** 1 to 39 ASCII letters, digits and hyphens, not starting with a hyphen. */
const ACCOUNT_NAME = /^[a-z\d](?:[a-z\d-]{0,38})$/i;

export function isAccountName(name: string): boolean {
  return ACCOUNT_NAME.test(name);
}

/** The account's picture at `pixels` square: "https://github.com/{name}.png?size={pixels}". */
export function avatarPictureUrl(account: string, pixels: number): string {
  const url = new URL(`/${encodeURIComponent(account)}.png`, GITHUB_WEB_URL);
  url.searchParams.set('size', String(Math.round(pixels)));
  return url.href;
}

/** A picture smaller than 2 × 2 px is a placeholder, not a face. */
export function isUsablePicture(image: Pick<HTMLImageElement, 'naturalWidth' | 'naturalHeight'>): boolean {
  return image.naturalWidth >= 2 && image.naturalHeight >= 2;
}
