// The usage counters of a suggestion in one short line; counters the site did not send are left out.
import { Download, PackageCheck, ThumbsUp } from 'lucide-react';
import type { UsageStats } from '../../ipc';
import { formatCompact, pickText } from '../../i18n';

function counter(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) && value >= 0 ? value : null;
}

export function UsageLine({ stats }: { stats: UsageStats | null | undefined }) {
  if (!stats) return null;
  const entries = [
    { key: 'downloads', value: counter(stats.downloads), icon: <Download aria-hidden />, label: pickText('Downloads', 'İndirme') },
    { key: 'installs', value: counter(stats.installs), icon: <PackageCheck aria-hidden />, label: pickText('Installs', 'Kurulum') },
    { key: 'liked', value: counter(stats.liked), icon: <ThumbsUp aria-hidden />, label: pickText('Liked', 'Beğeni') },
  ].filter((entry) => entry.value !== null);
  if (entries.length === 0) return null;
  return (
    <ul className="fk-usage">
      {entries.map((entry) => (
        <li key={entry.key} title={entry.label}>
          {entry.icon}
          <span className="fk-usage-value">{formatCompact(entry.value ?? 0)}</span>
          <span className="ui-sr-only"> {entry.label}</span>
        </li>
      ))}
    </ul>
  );
}
