// The tool dialog's "Latest update" fact and the installed table's latest versions, as the
// slots hand them to their hosts.
import type { InstalledRecord } from '../../ipc/types';
import type { LatestUpdateFact, LatestVersion } from '../../shell/frame/slot-contract';
import { useInstalledList } from '../../shell/workspace/installed-list-store';
import type { UpdateLoader } from './update-cache';
import { firstInstallOf, isNewerThanInstall, updateDate } from './update-time';
import { useItemUpdates, useLatestUpdates } from './use-updates';

export function useLatestUpdate(itemId: string, loader?: UpdateLoader): LatestUpdateFact | null {
  const updates = useItemUpdates(itemId, loader);
  const installs = useInstalledList();
  if (updates.state !== 'ready' || updates.latest === null) return null;
  const { row, at } = updates.latest;
  const first = firstInstallOf(installs, itemId);
  return {
    value: `${row.version} · ${updateDate(at)}`,
    note: row.note,
    newSinceInstall: first !== null && isNewerThanInstall(at, first.time),
  };
}

/** The latest versions of the installed skills; MCP servers are left out. */
export function useLatestVersions(records: readonly InstalledRecord[], loader?: UpdateLoader): ReadonlyMap<string, LatestVersion> {
  return useLatestUpdates(
    records.filter((record) => record.type !== 'mcp'),
    loader,
  );
}
