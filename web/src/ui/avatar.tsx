// An account's avatar: its sigil, covered by the GitHub profile picture once that loads. A failed
// or degenerate picture leaves the sigil for the life of the avatar and is not asked for again.
import { type CSSProperties, useState } from 'react';
import { avatarPictureUrl, isAccountName, isUsablePicture } from './avatar-picture';
import { classNames } from './class-names';
import { dataFlag } from './data-flag';
import { Sigil } from './sigil';
import { sizeClass } from './size-class';

export interface AvatarProps {
  owner: string;
  size?: number;
  /** Whether the picture may be asked for at all. */
  remote?: boolean;
  shape?: 'square' | 'circle';
  className?: string;
}

export function Avatar({ owner, size = 36, remote = true, shape = 'square', className }: AvatarProps) {
  // Both marks remember the owner they were made for, so a new owner starts afresh.
  const [failedFor, setFailedFor] = useState<string | null>(null);
  const [loadedFor, setLoadedFor] = useState<string | null>(null);
  const asks = remote && isAccountName(owner) && failedFor !== owner;
  return (
    <span
      className={classNames('ui-avatar', className)}
      data-size={sizeClass(size)}
      data-shape={shape}
      aria-hidden
      style={{ '--ui-avatar-size': `${size}px` } as CSSProperties}
    >
      <Sigil name={owner} size={size} />
      {asks ? (
        <img
          className="ui-avatar-image"
          src={avatarPictureUrl(owner, size * 2)}
          alt=""
          width={size}
          height={size}
          loading="lazy"
          decoding="async"
          referrerPolicy="no-referrer"
          draggable={false}
          data-loaded={dataFlag(loadedFor === owner)}
          onLoad={(event) => {
            if (isUsablePicture(event.currentTarget)) setLoadedFor(owner);
            else setFailedFor(owner);
          }}
          onError={() => setFailedFor(owner)}
        />
      ) : null}
    </span>
  );
}
