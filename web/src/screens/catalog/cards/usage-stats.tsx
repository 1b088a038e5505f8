// The usage stats line of a card: downloads, installs, removals and the share of votes that
// liked the item, each only when above 0; nothing at all when every counter is 0.
import { formatNumber, pickText } from '../../../i18n';
import type { UsageStats as Stats } from '../../../ipc';

function count(value: number | undefined): number {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : 0;
}

/** The liked share of the votes as "75%" in English and "%75" in Turkish. */
function likedShare(liked: number, disliked: number): string {
  const share = formatNumber(Math.round((liked / (liked + disliked)) * 100));
  return pickText(`${share}% liked it`, `%${share} beğendi`);
}

/** The entries of the line, in order; empty when there is nothing to show. */
export function usageEntries(stats: Stats | undefined): string[] {
  if (!stats) return [];
  const downloads = count(stats.downloads);
  const installs = count(stats.installs);
  const removals = count(stats.uninstalls);
  const liked = count(stats.liked);
  const disliked = count(stats.disliked);
  const entries: string[] = [];
  if (downloads > 0) {
    const n = formatNumber(downloads);
    entries.push(pickText(downloads === 1 ? `${n} download` : `${n} downloads`, `${n} indirme`));
  }
  if (installs > 0) entries.push(pickText(`${formatNumber(installs)} installed`, `${formatNumber(installs)} kişi kurdu`));
  if (removals > 0) entries.push(pickText(`${formatNumber(removals)} removed`, `${formatNumber(removals)} kişi kaldırdı`));
  if (liked + disliked > 0) entries.push(likedShare(liked, disliked));
  return entries;
}

export function UsageStats({ stats }: { stats: Stats | undefined }) {
  const entries = usageEntries(stats);
  if (entries.length === 0) return null;
  return (
    <ul className="cc-usage" aria-label={pickText('Usage statistics', 'Kullanım istatistikleri')}>
      {entries.map((entry) => (
        <li key={entry}>{entry}</li>
      ))}
    </ul>
  );
}
