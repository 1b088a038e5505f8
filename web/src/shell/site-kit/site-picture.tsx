// A site picture shown from the picture cache: the hook gives its data URL once it arrived;
// the avatar draws the name's figure until then, and in place of a missing picture.
import { useEffect, useState, type CSSProperties } from 'react';
import { Sigil } from '../../ui';
import { sitePictures, type PictureCache } from './picture-cache';

export function useSitePicture(path: string | null | undefined, cache: PictureCache = sitePictures): string | null {
  const [shown, setShown] = useState<{ path: string; url: string | null } | null>(null);
  useEffect(() => {
    if (!path) return undefined;
    let current = true;
    void cache.show(path).then((url) => {
      if (current) setShown({ path, url });
    });
    return () => {
      current = false;
    };
  }, [path, cache]);
  return path && shown?.path === path ? shown.url : null;
}

export interface SiteAvatarProps {
  name: string;
  path: string | null | undefined;
  size: number;
  className?: string;
}

export function SiteAvatar({ name, path, size, className }: SiteAvatarProps) {
  const url = useSitePicture(path);
  return (
    <span className={className ? `sk-avatar ${className}` : 'sk-avatar'} style={{ '--sk-avatar-size': `${size}px` } as CSSProperties} aria-hidden>
      {url ? <img className="sk-avatar-image" src={url} alt="" width={size} height={size} draggable={false} /> : <Sigil name={name} size={size} />}
    </span>
  );
}
