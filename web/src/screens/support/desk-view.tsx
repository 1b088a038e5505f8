// The desk: the user's requests, newest change first, with unread marks and the open-request
// limit, then the reports the user filed.
import { useEffect, useRef } from 'react';
import { formatNumber } from '../../i18n/format';
import { pickText } from '../../i18n/text';
import type { SupportDesk, TicketRow } from '../../ipc/support-types';
import { Button, Count } from '../../ui';
import { dataFlag } from '../../ui/data-flag';
import { deskDate } from './support-dates';
import { ErrorBanner, StatePanel, StatusBadge } from './support-parts';
import { OPEN_LIMIT } from './support-rules';
import { kindLabel, reportReasonText, reportStatusBadge, reportTargetLabel, statusBadge } from './support-texts';

export const REQUESTS_HEADING_ID = 'hd-requests-title';

export interface DeskViewProps {
  desk: SupportDesk;
  /** The text of a failed reload while this older desk is shown. */
  reloadError: string | null;
  onRetry: () => void;
  opened: ReadonlySet<string>;
  onOpen: (id: string) => void;
  onNew: () => void;
  /** The focus goes to the "My requests" heading (on the way back from a form or thread). */
  focusHeading: boolean;
}

export function openCount(tickets: readonly TicketRow[]): number {
  return tickets.filter((ticket) => ticket.status !== 'cozuldu').length;
}

export function DeskView({ desk, reloadError, onRetry, opened, onOpen, onNew, focusHeading }: DeskViewProps) {
  const heading = useRef<HTMLHeadingElement>(null);
  useEffect(() => {
    if (focusHeading) heading.current?.focus();
  }, [focusHeading]);
  const tickets = [...desk.tickets].sort((a, b) => b.updatedAt - a.updatedAt);
  const open = openCount(tickets);
  const atLimit = open >= OPEN_LIMIT;
  const newButton = (
    <Button className="hd-new" variant="primary" size="sm" disabled={atLimit} onClick={onNew}>
      {pickText('New request', 'Yeni kayıt')}
    </Button>
  );
  return (
    <div className="hd-desk">
      <ErrorBanner text={reloadError} onRetry={onRetry} />
      <section className="hd-section" aria-labelledby={REQUESTS_HEADING_ID}>
        <div className="hd-section-head">
          <h2 className="hd-section-title" id={REQUESTS_HEADING_ID} tabIndex={-1} ref={heading}>
            {pickText('My requests', 'Kayıtlarım')} <Count value={tickets.length} />
          </h2>
          {tickets.length > 0 ? newButton : null}
        </div>
        {tickets.length > 0 && atLimit ? (
          <p className="hd-note">
            {pickText(
              `You have ${formatNumber(OPEN_LIMIT)} open requests, the most at a time. Mark one as resolved to open another.`,
              `${formatNumber(OPEN_LIMIT)} açık kaydın var; aynı anda en fazla bu kadar olabilir. Yenisini açmak için birini çözüldü olarak işaretle.`,
            )}
          </p>
        ) : null}
        {tickets.length > 0 ? (
          <ul className="hd-list">
            {tickets.map((ticket) => {
              const unread = ticket.unread && !opened.has(ticket.id);
              return (
                <li className="hd-row" key={ticket.id} data-unread={dataFlag(unread)}>
                  <div className="hd-row-main">
                    <button type="button" className="hd-row-subject" onClick={() => onOpen(ticket.id)}>
                      {ticket.subject}
                    </button>
                    <p className="hd-row-meta">
                      <span className="hd-row-no">{ticket.no}</span> · {kindLabel(ticket.kind)} · {pickText('Updated', 'Güncellendi')} {deskDate(ticket.updatedAt)}
                    </p>
                  </div>
                  {unread ? (
                    <span className="hd-unread">
                      <span className="hd-unread-dot" aria-hidden />
                      {pickText('New reply', 'Yeni yanıt')}
                    </span>
                  ) : null}
                  <StatusBadge badge={statusBadge(ticket.status)} />
                </li>
              );
            })}
          </ul>
        ) : (
          <StatePanel title={pickText('No requests yet', 'Henüz kayıt yok')} actions={newButton}>
            {pickText(
              'When something does not work or you have an idea, write to the team. Answers arrive here.',
              'Bir şey çalışmadığında ya da bir fikrin olduğunda ekibe yaz. Yanıtlar buraya gelir.',
            )}
          </StatePanel>
        )}
        {open > 0 && !atLimit ? (
          <p className="hd-note hd-open-count">
            {pickText(`${formatNumber(open)} of ${formatNumber(OPEN_LIMIT)} open at a time.`, `Aynı anda ${formatNumber(OPEN_LIMIT)} kayıttan ${formatNumber(open)} tanesi açık.`)}
          </p>
        ) : null}
      </section>
      {desk.reports.length > 0 ? (
        <section className="hd-section hd-reports" aria-labelledby="hd-reports-title">
          <div className="hd-section-head">
            <h2 className="hd-section-title" id="hd-reports-title">
              {pickText('Reports you filed', 'Şikâyet ettiklerin')} <Count value={desk.reports.length} />
            </h2>
          </div>
          <p className="hd-note">
            {pickText(
              'What happened to the content and people you reported. Who reported is never shown to them.',
              'Şikâyet ettiğin içeriklere ve kişilere ne olduğu. Kimin şikâyet ettiği onlara hiç gösterilmez.',
            )}
          </p>
          <ul className="hd-list">
            {desk.reports.map((report, index) => (
              <li className="hd-row" key={index} data-kind="report">
                <div className="hd-row-main">
                  <p className="hd-row-subject">{reportTargetLabel(report.target)}</p>
                  <p className="hd-row-meta">
                    {reportReasonText(report.reason)} · {pickText('Reported', 'Şikâyet edildi')} {deskDate(report.at)}
                  </p>
                </div>
                <StatusBadge badge={reportStatusBadge(report.status)} />
              </li>
            ))}
          </ul>
        </section>
      ) : null}
    </div>
  );
}
