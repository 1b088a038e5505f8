// A community's avatar and cover from the picture cache. The avatar draws the name's figure
// while its picture is missing or on its way; the cover shows only once its picture arrived.
import type { CSSProperties } from 'react';
import { Sigil } from '../../ui';
import { sitePictures, type PictureCache } from './picture-cache';
import { useSitePicture } from './site-picture';

export type AvatarSizeClass = 'sm' | 'md' | 'lg';

export function avatarSizeClass(size: number): AvatarSizeClass {
  if (size >= 56) return 'lg';
  return size >= 36 ? 'md' : 'sm';
}

export interface CommunityAvatarProps {
  name: string;
  path: string | null | undefined;
  size: number;
  cache?: PictureCache;
}

export function CommunityAvatar({ name, path, size, cache = sitePictures }: CommunityAvatarProps) {
  const url = useSitePicture(path, cache);
  return (
    <span
      className={`sk-community-avatar sk-community-avatar-${avatarSizeClass(size)}`}
      style={{ '--sk-avatar-size': `${size}px` } as CSSProperties}
      aria-hidden
    >
      {url ? <img className="sk-community-avatar-image" src={url} alt="" width={size} height={size} draggable={false} /> : <Sigil name={name} size={size} />}
    </span>
  );
}

export function CommunityCover({ path, cache = sitePictures }: { path: string | null | undefined; cache?: PictureCache }) {
  const url = useSitePicture(path, cache);
  return url ? <img className="sk-community-cover" src={url} alt="" draggable={false} /> : null;
}
