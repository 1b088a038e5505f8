// The Log section: the owner's view of the moderation log, filtered by kind, grouped by local
// day and paged backwards with "Show older entries". Names are shown as text, never as markup.
import { useEffect, useRef, useState } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import type { AuditEntry, AuditPerson } from '../../ipc/manage-types';
import { siteManageAudit } from '../../ipc/site';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';
import { PersonLink, RetryNotice } from '../../shell/site-kit';
import { Button, Chip, EmptyState, Skeleton } from '../../ui';
import { AUDIT_FILTERS, auditActionText, auditFilterLabel, auditKind, filteredEntries, groupByDay, isDestructive, logTime, shownTarget, withOlderPage, type AuditFilter } from './audit-log';
import { isNotAvailable, manageErrorText } from './manage-error-text';

interface LogState {
  entries: AuditEntry[];
  next: string | null;
  /** The first page came. */
  loaded: boolean;
  loading: boolean;
  error: SiteErrorRecord | null;
  /** The cursor of the page that failed; null for the first page. */
  failedAt: string | null;
}

const START: LogState = { entries: [], next: null, loaded: false, loading: false, error: null, failedAt: null };

export function LogSection({ community }: { community: CommunityDetail }) {
  useLanguage();
  const [state, setState] = useState<LogState>(START);
  const [filter, setFilter] = useState<AuditFilter>('all');
  const loads = useRef(0);
  const alive = useRef(true);
  const load = (before: string | null) => {
    loads.current += 1;
    const number = loads.current;
    setState((now) => ({ ...now, loading: true, error: null, failedAt: null }));
    siteManageAudit(community.id, before).then(
      (page) => {
        if (!alive.current || number !== loads.current) return;
        setState((now) => ({ entries: before === null ? page.items : withOlderPage(now.entries, page.items), next: page.next, loaded: true, loading: false, error: null, failedAt: null }));
      },
      (failure: unknown) => {
        if (!alive.current || number !== loads.current) return;
        setState((now) => ({ ...now, loading: false, error: toSiteError(failure), failedAt: before }));
      },
    );
  };
  useEffect(() => {
    alive.current = true;
    setState(START);
    setFilter('all');
    load(null);
    return () => {
      alive.current = false;
    };
    // A new community starts the log over.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [community.id]);

  const head = (
    <>
      <p className="mg-hint">
        {pickText(
          'Only the owner sees the log. Entries are kept for 90 days; deleted content itself is not kept.',
          'Kaydı yalnız sahip görür. Satırlar 90 gün saklanır; silinen içeriğin kendisi saklanmaz.',
        )}
      </p>
      <div className="mg-log-chips" role="group" aria-label={pickText('Kind of action', 'İşlem türü')}>
        {AUDIT_FILTERS.map((one) => (
          <Chip key={one} selected={filter === one} aria-pressed={filter === one} onClick={() => setFilter(one)}>
            {auditFilterLabel(one)}
          </Chip>
        ))}
      </div>
    </>
  );
  if (!state.loaded) {
    if (state.error) {
      return (
        <div className="mg-log">
          {head}
          {isNotAvailable(state.error) ? (
            <EmptyState title={pickText('The log is not available', 'Kayıt açılamadı')} body={manageErrorText(state.error, 'log')} />
          ) : (
            <RetryNotice text={manageErrorText(state.error, 'log')} onRetry={() => load(null)} />
          )}
        </div>
      );
    }
    return (
      <div className="mg-log">
        {head}
        <ul className="mg-log-list" aria-busy="true" aria-label={pickText('Loading the log', 'Kayıt yükleniyor')}>
          {[0, 1, 2].map((row) => (
            <li key={row} className="mg-log-row">
              <Skeleton width="100%" height="1.25rem" />
            </li>
          ))}
        </ul>
      </div>
    );
  }
  const shown = filteredEntries(state.entries, filter);
  const groups = groupByDay(shown);
  return (
    <div className="mg-log">
      {head}
      {shown.length === 0 ? (
        state.entries.length > 0 ? (
          <EmptyState title={pickText('No entries of this kind', 'Bu türde kayıt yok')} />
        ) : (
          <EmptyState title={pickText('No entries yet', 'Henüz kayıt yok')} body={pickText('What the moderators do shows up here.', 'Moderatörlerin işleri burada görünür.')} />
        )
      ) : (
        groups.map((group) => (
          <section key={group.key} className="mg-log-day" aria-label={group.heading}>
            <h4 className="mg-log-day-head">{group.heading}</h4>
            <ul className="mg-log-list">
              {group.entries.map((entry) => (
                <LogRow key={entry.id} entry={entry} />
              ))}
            </ul>
          </section>
        ))
      )}
      {state.error ? <RetryNotice text={manageErrorText(state.error, 'log')} onRetry={() => load(state.failedAt)} /> : null}
      {state.next !== null && !state.error ? (
        <Button variant="secondary" size="sm" loading={state.loading} onClick={() => load(state.next)}>
          {pickText('Show older entries', 'Daha eski kayıtlar')}
        </Button>
      ) : null}
    </div>
  );
}

function Person({ person }: { person: AuditPerson }) {
  return (
    <strong>
      <PersonLink person={person} />
    </strong>
  );
}

function LogRow({ entry }: { entry: AuditEntry }) {
  const target = shownTarget(entry);
  const kind = auditKind(entry);
  return (
    <li className="mg-log-row" data-action={entry.action}>
      <time className="mg-log-time" dateTime={new Date(entry.at).toISOString()}>
        {logTime(entry.at)}
      </time>
      <span className="mg-log-text">
        {entry.actor ? <Person person={entry.actor} /> : <strong>{pickText('Deleted account', 'Silinmiş hesap')}</strong>} {auditActionText(entry)}
        {target ? (
          <>
            {': '}
            <Person person={target} />
          </>
        ) : null}
      </span>
      <span className="mg-badge mg-log-kind" data-kind={kind} data-tone={isDestructive(entry) ? 'danger' : undefined}>
        {auditFilterLabel(kind)}
      </span>
    </li>
  );
}
