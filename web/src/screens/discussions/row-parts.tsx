// The small parts of a topic or reply row: the relative time with its full date as tooltip, the
// channel chip with its dot, the dot between the parts of a meta line, and the placeholder rows
// of a list that is loading.
import { formatDateTime, formatRelative } from '../../i18n/format';
import { Skeleton } from '../../ui';
import { channelLabel, channelOf } from '../../shell/site-kit/channel-labels';
import { timeOf } from './discussion-text';

export function RelativeTime({ at }: { at: unknown }) {
  const time = timeOf(at);
  if (time === null) return null;
  return (
    <time className="dc-time" dateTime={new Date(time).toISOString()} title={formatDateTime(time)}>
      {formatRelative(time)}
    </time>
  );
}

export function MetaDot() {
  return (
    <span className="dc-dot" aria-hidden>
      ·
    </span>
  );
}

export function ChannelChip({ code }: { code: string }) {
  const channel = channelOf(code);
  return (
    <span className="dc-channel" data-channel={code}>
      {channel ? <span className="dc-channel-dot" style={{ background: `var(--sys-sigil-${channel.dot})` }} aria-hidden /> : null}
      {channelLabel(code)}
    </span>
  );
}

/** A busy list of `count` placeholder rows, each of text lines of the given widths. */
export function PlaceholderRows({ label, count, rowClass, widths }: { label: string; count: number; rowClass: string; widths: readonly string[] }) {
  return (
    <ul className="dc-placeholders" aria-busy="true" aria-label={label}>
      {Array.from({ length: count }, (_, n) => (
        <li key={n} className={rowClass}>
          {widths.map((width, line) => (
            <Skeleton key={line} shape="text" width={width} />
          ))}
        </li>
      ))}
    </ul>
  );
}
