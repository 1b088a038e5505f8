// The activity section of Settings: the history of installs, removals, disables and enables,
// newest first and grouped by day, with search, the event filter, refresh and its error banner.
import { useState } from 'react';
import { PackageCheck, PackageMinus, RefreshCw } from 'lucide-react';
import type { Overview } from '../../ipc/types';
import { pickText, useLanguage } from '../../i18n';
import { Button, EmptyState } from '../../ui';
import { AgentChip, ErrorBlock, LiveLine, SectionHead, clockTime, parseDate } from '../../shell/settings/kit';
import type { ScreenSlotProps } from '../../shell/frame/slot-contract';
import { FilterBar } from './installed-filter-bar';
import { actionLabel, activityGroups, eventCount, readActivity, type ActivityEntry, type EventFilter } from './activity-rules';
import './activity-panel.css';

export interface ActivityPanelProps {
  /** The overview's history, newest first as the installer keeps it. */
  history: readonly unknown[];
  onRefresh: () => Promise<unknown>;
  onBrowse: () => void;
  /** The day the groups are labelled against; today by default. */
  now?: Date;
}

function failureText(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

export function ActivityPanel({ history, onRefresh, onBrowse, now }: ActivityPanelProps) {
  useLanguage();
  const [query, setQuery] = useState('');
  const [filter, setFilter] = useState<EventFilter>('all');
  const [refreshing, setRefreshing] = useState(false);
  const [error, setError] = useState('');

  const refresh = async () => {
    if (refreshing) return;
    setRefreshing(true);
    setError('');
    try {
      await onRefresh();
    } catch (failure) {
      setError(failureText(failure));
    } finally {
      setRefreshing(false);
    }
  };

  const entries = readActivity(history);
  const groups = activityGroups(entries, query, filter, now ?? new Date());
  const shown = groups.reduce((sum, group) => sum + group.items.length, 0);
  const showAll = () => {
    setQuery('');
    setFilter('all');
  };

  return (
    <section id="settings-activity" className="st-section tl-section" aria-labelledby="activity-title">
      <SectionHead
        id="activity-title"
        title={pickText('Activity', 'Geçmiş')}
        description={pickText('Every install and removal ZUV made, newest first.', 'ZUV’nin yaptığı her kurulum ve kaldırma, en yenisi üstte.')}
        actions={
          <Button size="sm" loading={refreshing} leadingIcon={refreshing ? undefined : <RefreshCw aria-hidden />} onClick={() => void refresh()}>
            {pickText('Refresh', 'Yenile')}
          </Button>
        }
      />
      {error ? (
        <ErrorBlock
          title={pickText('Could not refresh history.', 'Geçmiş yenilenemedi.')}
          body={pickText('Select Refresh to try again.', 'Tekrar denemek için Yenile’yi seç.')}
          detail={error}
        />
      ) : null}
      {entries.length === 0 ? (
        <EmptyState
          className="it-empty"
          title={pickText('No activity yet', 'Henüz işlem yok')}
          body={pickText('Installs and removals appear here with the agent and time.', 'Kurulum ve kaldırmalar ajan ve saatiyle burada görünür.')}
          actions={
            <Button variant="primary" onClick={onBrowse}>
              {pickText('Browse tools', 'Araçlara göz at')}
            </Button>
          }
        />
      ) : (
        <>
          <FilterBar<EventFilter>
            query={query}
            onQuery={setQuery}
            searchLabel={pickText('Search activity', 'Geçmişte ara')}
            placeholder={pickText('Search tool or agent', 'Araç veya ajan ara')}
            filterLabel={pickText('Event type', 'İşlem türü')}
            filter={filter}
            onFilter={setFilter}
            options={[
              { value: 'all', label: pickText('All', 'Tümü') },
              { value: 'install', label: pickText('Installs', 'Kurulumlar') },
              { value: 'remove', label: pickText('Removals', 'Kaldırmalar') },
            ]}
          />
          <LiveLine>{eventCount(shown)}</LiveLine>
          {groups.length === 0 ? (
            <EmptyState
              className="it-empty"
              title={pickText('No matching activity', 'Eşleşen işlem yok')}
              body={pickText('Try another tool or agent, or show every event.', 'Başka bir araç veya ajan dene ya da tüm işlemleri göster.')}
              actions={<Button onClick={showAll}>{pickText('Show all activity', 'Tüm işlemleri göster')}</Button>}
            />
          ) : (
            <div className="tl-days">
              {groups.map((group) => (
                <div key={group.key} className="tl-day" role="group" aria-labelledby={`activity-day-${group.key}`}>
                  <h3 className="tl-day-title" id={`activity-day-${group.key}`}>
                    {group.label}
                  </h3>
                  <ol className="tl-list">
                    {group.items.map((entry, index) => (
                      <ActivityRow key={`${entry.id}:${index}`} entry={entry} />
                    ))}
                  </ol>
                </div>
              ))}
            </div>
          )}
        </>
      )}
    </section>
  );
}

function ActivityRow({ entry }: { entry: ActivityEntry }) {
  const removal = entry.action === 'remove';
  const Icon = removal ? PackageMinus : PackageCheck;
  return (
    <li className="tl-entry" data-action={entry.action}>
      <Icon className="tl-icon" aria-hidden data-removal={removal ? '' : undefined} />
      <span className="tl-time ui-num">{clockTime(parseDate(entry.at))}</span>
      <span className="tl-name">{entry.name === '' ? '—' : entry.name}</span>
      <span className="tl-action">{actionLabel(entry.action)}</span>
      <AgentChip id={entry.agentId} />
    </li>
  );
}

interface ActivitySlotProps {
  overview: Overview;
  workspace: { refresh: () => Promise<unknown> };
  onBrowse: () => void;
}

/** The frame's settings slot: the timeline of the workspace the frame holds. */
export function ActivityPanelSlot(handed: ScreenSlotProps) {
  const { overview, workspace, onBrowse } = handed as unknown as ActivitySlotProps;
  return <ActivityPanel history={overview.history} onRefresh={workspace.refresh} onBrowse={onBrowse} />;
}
