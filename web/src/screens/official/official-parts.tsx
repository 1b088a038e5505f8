// Pieces the official content panels share: the credit count, the placeholder list, the
// "not available yet" state of a list the site has not opened, and the card with its open button.
import type { ReactNode } from 'react';
import { countLabel, pickText } from '../../i18n/text';
import type { SiteErrorRecord } from '../../ipc/site';
import { EmptyState, Skeleton, Button } from '../../ui';
import type { ContentTarget } from '../../shell/links/content-actions';
import type { SiteLinkOpener } from '../../shell/links/site-link-opener';
import { communityErrorText, RetryNotice } from '../../shell/site-kit';

export const creditCount = (credits: number) => countLabel(credits, ['credit', 'credits'], 'kredi');

/** Whether a failed list counts as one the site has not opened yet. */
export const notOpenedYet = (error: SiteErrorRecord) => error.kind === 'notFound' || error.kind === 'desktopOnly';

export function LoadingList({ label, ordered = false }: { label: string; ordered?: boolean }) {
  const List = ordered ? 'ol' : 'ul';
  return (
    <List className="of-loading" aria-label={label} aria-busy>
      {[0, 1, 2].map((row) => (
        <li key={row} className="of-loading-row">
          <Skeleton shape="circle" width={40} height={40} />
          <span className="of-loading-lines">
            <Skeleton shape="text" width="40%" />
            <Skeleton shape="text" width="80%" />
          </span>
        </li>
      ))}
    </List>
  );
}

/** The failure of a list: "not available yet" when the site has not opened it, else the retry line. */
export function ListFailure({
  error,
  notOpened,
  failed,
  onRetry,
}: {
  error: SiteErrorRecord;
  notOpened: readonly [title: string, body: string];
  failed: string;
  onRetry: () => void;
}) {
  if (notOpenedYet(error)) return <EmptyState title={notOpened[0]} body={notOpened[1]} />;
  return <RetryNotice text={`${failed} ${communityErrorText(error)}`} onRetry={onRetry} />;
}

export interface OpenCardProps {
  lead?: ReactNode;
  title: string;
  text?: ReactNode;
  target: ContentTarget | null;
  action?: string;
  opener: SiteLinkOpener;
  canOpen: (target: ContentTarget | null) => boolean;
}

/** A card of a feed entry: lead, bold title, text, and the open button when it has a target. */
export function OpenCard({ lead, title, text, target, action = pickText('Open', 'Aç'), opener, canOpen }: OpenCardProps) {
  return (
    <div className="cm-news-card">
      {lead ? <span className="cm-news-card-lead">{lead}</span> : null}
      <span className="cm-news-card-body">
        <strong className="cm-news-card-title">{title}</strong>
        {text ? <span className="cm-news-card-text">{text}</span> : null}
      </span>
      {target ? (
        <Button
          variant="secondary"
          size="sm"
          aria-label={`${action}: ${title}`}
          disabled={!canOpen(target)}
          loading={opener.busy !== null && opener.busy === opener.keyOf(target)}
          onClick={() => opener.open(target)}
        >
          {action}
        </Button>
      ) : null}
    </div>
  );
}
