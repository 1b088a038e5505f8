// The installed-tools section of Settings: the install records of the workspace with search and
// the type filter, details through the catalogue, turning an install off and on, removal after
// a confirmation, refresh, the status line and one error banner. One action runs at a time, and
// none starts while the shell reports a busy record.
import { useEffect, useRef, useState } from 'react';
import { RefreshCw } from 'lucide-react';
import { desktopApi } from '../../ipc';
import type { InstalledRecord, Item, Overview } from '../../ipc/types';
import { agentName } from '../../ipc/agents';
import { pickText, useLanguage } from '../../i18n';
import { Button, EmptyState } from '../../ui';
import { ErrorBlock, LiveLine, SectionHead } from '../../shell/settings/kit';
import { useSlots, type ScreenSlotProps } from '../../shell/frame/slot-contract';
import type { Workspace } from '../../shell/frame/use-workspace';
import {
  filterInstalled,
  installedDescription,
  installedStatus,
  notFoundText,
  refreshedText,
  removedText,
  shownName,
  turnedOffText,
  turnedOnText,
  type TypeFilter,
} from './installed-rules';
import { FilterBar } from './installed-filter-bar';
import { InstalledRow } from './installed-row';
import { RemoveDialog } from './installed-remove-dialog';
import type { PublishedVersion } from './installed-update-note';
import './installed-panel.css';

export interface InstalledPanelProps {
  records: readonly InstalledRecord[];
  /** The record the shell is turning off, on or removing; empty for none. */
  busyRecordId: string;
  onSetEnabled: (id: string, enabled: boolean) => Promise<void>;
  onRemove: (id: string) => Promise<void>;
  onRefresh: () => Promise<unknown>;
  /** Opens the details of the item; rejects when the catalogue does not hold it. */
  onInspect: (itemId: string) => Promise<void>;
  onBrowse: () => void;
  /** The latest published versions of skills, by item id (the skill updates). */
  latestVersions?: ReadonlyMap<string, PublishedVersion>;
}

type Pending = 'toggle' | 'remove' | 'open' | 'refresh';

const NO_VERSIONS: ReadonlyMap<string, PublishedVersion> = new Map();

function failureText(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

export function InstalledPanel({
  records,
  busyRecordId,
  onSetEnabled,
  onRemove,
  onRefresh,
  onInspect,
  onBrowse,
  latestVersions = NO_VERSIONS,
}: InstalledPanelProps) {
  useLanguage();
  const [query, setQuery] = useState('');
  const [type, setType] = useState<TypeFilter>('all');
  const [confirming, setConfirming] = useState<InstalledRecord | null>(null);
  const [pending, setPending] = useState<Pending | null>(null);
  const [message, setMessage] = useState('');
  const [error, setError] = useState('');
  // The action under way, also for a second press in the same frame.
  const running = useRef(false);
  const [removedFocus, setRemovedFocus] = useState(0);

  useEffect(() => {
    if (removedFocus > 0) document.getElementById('installed-title')?.focus({ preventScroll: true });
  }, [removedFocus]);

  const recordBusy = busyRecordId !== '';
  const locked = pending !== null || recordBusy;

  const run = async (kind: Pending, action: () => Promise<string>) => {
    if (running.current || (kind !== 'refresh' && recordBusy)) return false;
    running.current = true;
    setPending(kind);
    setError('');
    setMessage('');
    try {
      setMessage(await action());
      return true;
    } catch (failure) {
      setError(failureText(failure));
      return false;
    } finally {
      running.current = false;
      setPending(null);
    }
  };

  const inspect = (record: InstalledRecord) => {
    if (locked) return;
    void run('open', async () => {
      await onInspect(record.itemId);
      return '';
    });
  };

  const toggle = (record: InstalledRecord) => {
    if (locked) return;
    void run('toggle', async () => {
      const enabled = record.disabled === true;
      await onSetEnabled(record.id, enabled);
      const name = shownName(record);
      const agent = agentName(record.agentId);
      return enabled ? turnedOnText(name, agent) : turnedOffText(name, agent);
    });
  };

  const askRemove = (record: InstalledRecord) => {
    if (locked) return;
    setConfirming(record);
  };

  const confirmRemove = () => {
    const record = confirming;
    if (!record) return;
    void run('remove', async () => {
      await onRemove(record.id);
      return removedText(shownName(record), agentName(record.agentId));
    }).then((removed) => {
      setConfirming(null);
      if (removed) setRemovedFocus((count) => count + 1);
    });
  };

  const refresh = () => {
    if (locked) return;
    void run('refresh', async () => {
      await onRefresh();
      return refreshedText();
    });
  };

  const changeQuery = (value: string) => {
    setQuery(value);
    setMessage('');
  };
  const changeType = (value: TypeFilter) => {
    setType(value);
    setMessage('');
  };
  const clearFilters = () => {
    setQuery('');
    setType('all');
    setMessage('');
  };

  const shown = filterInstalled(records, query, type);
  const status = installedStatus({ opening: pending === 'open', busy: recordBusy, message, shown: shown.length, total: records.length });
  const refreshDisabled = recordBusy || pending === 'open';

  return (
    <section id="settings-installed" className="st-section it-section" aria-labelledby="installed-title">
      <SectionHead
        id="installed-title"
        title={pickText('Installed tools', 'Kurulu araçlar')}
        count={records.length > 0 ? records.length : undefined}
        description={installedDescription(records)}
        actions={
          <Button
            size="sm"
            loading={pending === 'refresh'}
            disabled={refreshDisabled}
            leadingIcon={pending === 'refresh' ? undefined : <RefreshCw aria-hidden />}
            onClick={refresh}
          >
            {pickText('Refresh', 'Yenile')}
          </Button>
        }
      />
      {error ? (
        <ErrorBlock
          title={pickText('The operation could not complete.', 'İşlem tamamlanamadı.')}
          body={pickText('Nothing was changed. Check the details and try again.', 'Hiçbir şey değiştirilmedi. Ayrıntılara bakıp tekrar dene.')}
          detail={error}
        />
      ) : null}
      {records.length === 0 && message !== '' ? <LiveLine>{message}</LiveLine> : null}
      {records.length === 0 ? (
        <EmptyState
          className="it-empty"
          title={pickText('Nothing installed yet', 'Henüz kurulu araç yok')}
          body={pickText(
            'Find a skill or MCP server in Browse and install it into one of your agents.',
            'Göz at’ta bir skill veya MCP sunucusu bul ve ajanlarından birine kur.',
          )}
          actions={
            <Button variant="primary" onClick={onBrowse}>
              {pickText('Browse tools', 'Araçlara göz at')}
            </Button>
          }
        />
      ) : (
        <>
          <FilterBar<TypeFilter>
            query={query}
            onQuery={changeQuery}
            searchLabel={pickText('Search installed tools', 'Kurulu araçlarda ara')}
            placeholder={pickText('Search tool, agent or path', 'Araç, ajan veya konum ara')}
            filterLabel={pickText('Type', 'Tür')}
            filter={type}
            onFilter={changeType}
            options={[
              { value: 'all', label: pickText('All', 'Tümü') },
              { value: 'skill', label: 'Skills' },
              { value: 'mcp', label: 'MCP' },
            ]}
          />
          <LiveLine>{status}</LiveLine>
          {shown.length === 0 ? (
            <EmptyState
              className="it-empty"
              title={pickText('No matching installs', 'Eşleşen kurulum yok')}
              body={pickText('Try another tool, agent or path.', 'Başka bir araç, ajan veya konum dene.')}
              actions={<Button onClick={clearFilters}>{pickText('Clear filters', 'Filtreleri temizle')}</Button>}
            />
          ) : (
            <div className="it-frame">
              <table className="it-table">
                <thead>
                  <tr>
                    <th scope="col">{pickText('Tool', 'Araç')}</th>
                    <th scope="col">{pickText('Type', 'Tür')}</th>
                    <th scope="col">{pickText('Agent', 'Ajan')}</th>
                    <th scope="col">{pickText('Installed', 'Kuruldu')}</th>
                    <th scope="col">
                      <span className="ui-sr-only">{pickText('Actions', 'İşlemler')}</span>
                    </th>
                  </tr>
                </thead>
                <tbody>
                  {shown.map((record, index) => (
                    <InstalledRow
                      key={`${record.id}:${index}`}
                      record={record}
                      locked={locked}
                      busy={record.id === busyRecordId}
                      latest={latestVersions.get(record.itemId)}
                      onInspect={() => inspect(record)}
                      onToggle={() => toggle(record)}
                      onRemove={() => askRemove(record)}
                    />
                  ))}
                </tbody>
              </table>
            </div>
          )}
        </>
      )}
      <p className="it-footnote">
        {pickText(
          'Only installs made through ZUV are listed. Tools you added by hand stay untouched.',
          'Yalnızca ZUV ile yapılan kurulumlar listelenir. Elle eklediğin araçlara dokunulmaz.',
        )}
      </p>
      <RemoveDialog record={confirming} removing={pending === 'remove'} onCancel={() => setConfirming(null)} onConfirm={confirmRemove} />
    </section>
  );
}

/** Opens an item's details, or fails with the not-found text when the catalogue does not hold it. */
export async function inspectItem(lookUp: (id: string) => Promise<Item | null>, open: (item: Item) => void, itemId: string): Promise<void> {
  let item: Item | null;
  try {
    item = await lookUp(itemId);
  } catch {
    item = null;
  }
  if (!item) throw new Error(notFoundText());
  open(item);
}

interface InstalledSlotProps {
  overview: Overview;
  workspace: Pick<Workspace, 'busyRecordId' | 'setEnabled' | 'remove' | 'refresh'>;
  openItem: (item: Item) => void;
  onBrowse: () => void;
}

/** The frame's settings slot: the panel over the workspace the frame holds. */
export function InstalledPanelSlot(handed: ScreenSlotProps) {
  const { overview, workspace, openItem, onBrowse } = handed as unknown as InstalledSlotProps;
  const latestVersions = useSlots().useLatestVersions(overview.installed);
  return (
    <InstalledPanel
      records={overview.installed}
      busyRecordId={workspace.busyRecordId}
      onSetEnabled={workspace.setEnabled}
      onRemove={workspace.remove}
      onRefresh={workspace.refresh}
      onInspect={(itemId) => inspectItem((id) => desktopApi.item(id), openItem, itemId)}
      onBrowse={onBrowse}
      latestVersions={latestVersions}
    />
  );
}
