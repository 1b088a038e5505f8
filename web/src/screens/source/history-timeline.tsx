// The paged history of a repository: its releases or the commits of the skill's folder, newest
// first, 20 to a page.
import { pickText } from '../../i18n';
import { DocumentText } from '../../shell/document';
import { DocumentLink } from '../../shell/links';
import { Button, EmptyState, LabelBadge, OutsideText } from '../../ui';
import { dateText, textOf } from './display';
import { pagerState } from './pager';
import { fieldAt } from './source-data';
import { releaseNotesBase } from './source-links';

type HistoryEntry = Record<string, unknown>;

function ReleaseEntry({ entry, repositoryUrl }: { entry: HistoryEntry; repositoryUrl: string | null }) {
  const tag = textOf(entry.tag_name);
  const title = textOf(entry.name) ?? tag ?? '';
  const page = textOf(entry.html_url);
  const notes = textOf(entry.body);
  return (
    <li className="sv-event" data-kind="release">
      <div className="sv-event-head">
        <h3 className="sv-event-title">
          <OutsideText text={title} />
        </h3>
        {entry.prerelease === true ? <LabelBadge tone="warning">{pickText('Prerelease', 'Ön sürüm')}</LabelBadge> : null}
      </div>
      <p className="sv-event-line">
        {tag !== null ? (
          <code>
            <OutsideText text={tag} />
          </code>
        ) : null}
        <span>{dateText(entry.published_at)}</span>
        {page !== null ? <DocumentLink className="sv-link" href={page} content={pickText('Release page', 'Sürüm sayfası')} /> : null}
      </p>
      <details className="sv-event-notes">
        <summary>{pickText('Release notes', 'Sürüm notları')}</summary>
        {notes !== null ? (
          <DocumentText text={notes} base={releaseNotesBase(repositoryUrl)} headingOffset={3} />
        ) : (
          <p>{pickText('No notes were added for this release.', 'Bu sürüm için not eklenmemiş.')}</p>
        )}
      </details>
    </li>
  );
}

function CommitEntry({ entry }: { entry: HistoryEntry }) {
  const message = textOf(fieldAt(entry, 'commit', 'message')) ?? '';
  const author = textOf(fieldAt(entry, 'commit', 'author', 'name'));
  const sha = textOf(entry.sha) ?? '';
  const page = textOf(entry.html_url);
  return (
    <li className="sv-event" data-kind="commit">
      <h3 className="sv-event-title">
        <OutsideText text={message.split('\n', 1)[0] ?? ''} />
      </h3>
      <p className="sv-event-line">
        {author !== null ? <OutsideText text={author} /> : null}
        <span>{dateText(fieldAt(entry, 'commit', 'author', 'date'))}</span>
        {page !== null && sha !== '' ? (
          <DocumentLink className="sv-link sv-sha" href={page} content={sha.slice(0, 7)} />
        ) : (
          <code className="sv-sha">{sha.slice(0, 7)}</code>
        )}
      </p>
    </li>
  );
}

export interface HistoryTimelineProps {
  kind: 'releases' | 'commits';
  entries: readonly HistoryEntry[];
  page: number;
  live: boolean;
  repositoryUrl: string | null;
  onPage: (page: number) => void;
}

function emptyTitle(kind: HistoryTimelineProps['kind'], live: boolean): string {
  if (!live) return pickText('History loads in the desktop app.', 'Geçmiş masaüstü uygulamasında yüklenir.');
  return kind === 'releases'
    ? pickText('No published releases.', 'Yayımlanmış sürüm yok.')
    : pickText('No commits on this page.', 'Bu sayfada commit yok.');
}

export function HistoryTimeline({ kind, entries, page, live, repositoryUrl, onPage }: HistoryTimelineProps) {
  const pager = pagerState(page, entries.length);
  return (
    <>
      {entries.length === 0 ? (
        <EmptyState
          title={emptyTitle(kind, live)}
          body={live ? pickText('The other sections are still available in the dock.', 'Diğer bölümler dock’ta duruyor.') : undefined}
        />
      ) : (
        <ol className="sv-timeline">
          {entries.map((entry, index) =>
            kind === 'releases' ? (
              <ReleaseEntry key={String(entry.id ?? index)} entry={entry} repositoryUrl={repositoryUrl} />
            ) : (
              <CommitEntry key={String(entry.sha ?? index)} entry={entry} />
            ),
          )}
        </ol>
      )}
      {pager.shown ? (
        <nav className="sv-pager" aria-label={pickText('Pages', 'Sayfalar')}>
          <Button size="sm" disabled={pager.newerDisabled} onClick={() => onPage(page - 1)}>
            {pickText('Newer', 'Daha yeni')}
          </Button>
          <span className="sv-pager-page">{pickText(`Page ${page}`, `Sayfa ${page}`)}</span>
          <Button size="sm" disabled={pager.olderDisabled} onClick={() => onPage(page + 1)}>
            {pickText('Older', 'Daha eski')}
          </Button>
        </nav>
      ) : null}
    </>
  );
}
