// The install island beside the dock: the running install with its bar, then a failure or a
// success of finished jobs the user has not seen yet. A success is marked seen 2,500 ms after
// it shows; opening its item or dismissing a failure marks the finished jobs seen at once.
import { useEffect, useRef, useState } from 'react';
import { AgentSprite } from '../../art';
import { agentName } from '../../ipc/agents';
import { formatNumber } from '../../i18n/format';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import { OutsideText, Progress } from '../../ui';
import type { ScreenSlotProps } from '../../shell/frame/slot-contract';
import { stageWord, type InstallJob, type InstallSummary } from '../../shell/topbar/install-summary';
import './installer.css';

export const SEEN_AFTER_MS = 2500;

export interface InstallIslandProps {
  summary: InstallSummary;
  jobs?: readonly InstallJob[];
  onOpenQueue: () => void;
  onOpenItem: (itemId: string) => void;
  onSeen: (ids: readonly string[]) => void;
}

export type IslandPose = 'working' | 'cheering' | 'downcast';

const POSES: Readonly<Record<Exclude<InstallSummary['kind'], 'idle'>, IslandPose>> = {
  installing: 'working',
  success: 'cheering',
  error: 'downcast',
};

function finishedIds(jobs: readonly InstallJob[]): string[] {
  return jobs.filter((job) => job.status === 'done' || job.status === 'failed').map((job) => job.id);
}

const nameOf = (job: InstallJob) => job.name ?? job.itemId;

function InstallingIsland({ summary, onOpenQueue }: { summary: Extract<InstallSummary, { kind: 'installing' }>; onOpenQueue: () => void }) {
  const { job, queued, percent } = summary;
  const name = nameOf(job);
  const agent = agentName(job.agentId);
  const state =
    job.status === 'waiting' ? pickText('Waiting', 'Sırada') : percent !== null ? `${formatNumber(percent)}%` : stageWord(job.stage);
  return (
    <>
      <button
        type="button"
        className="ii-main"
        aria-label={pickText(`Installing ${name} in ${agent}. Open the install queue`, `${name}, ${agent} ajanına kuruluyor. Kurulum kuyruğunu aç`)}
        onClick={onOpenQueue}
      >
        <span className="ii-text" aria-hidden>
          <span className="ii-title">
            {pickText('Installing', 'Kuruluyor')}{' '}
            <strong>
              <OutsideText text={name} />
            </strong>
          </span>
          <span className="ii-line">
            {agent} · {state}
            {queued > 0 ? <span className="ii-more">{pickText(`+${formatNumber(queued)} more`, `+${formatNumber(queued)} daha`)}</span> : null}
          </span>
        </span>
        <Progress className="ii-bar" value={percent ?? undefined} tone="accent" size="sm" />
      </button>
      <span className="sr-only" role="status">
        {pickText(`Installing ${name}`, `${name} kuruluyor`)}
      </span>
    </>
  );
}

function SuccessIsland({ summary, onOpen }: { summary: Extract<InstallSummary, { kind: 'success' }>; onOpen: () => void }) {
  const { job, more } = summary;
  const name = nameOf(job);
  const agent = agentName(job.agentId);
  return (
    <>
      <span className="ii-text" aria-hidden>
        <span className="ii-title">{pickText(`Installed in ${agent}`, `${agent} ajanına kuruldu`)}</span>
        <span className="ii-line">
          <strong>
            <OutsideText text={name} />
          </strong>
          {more > 0 ? pickText(` +${formatNumber(more)} more`, ` +${formatNumber(more)} daha`) : null}
        </span>
      </span>
      <button type="button" className="ii-action" onClick={onOpen}>
        {pickText('Open', 'Aç')}
      </button>
      <span className="sr-only" role="status">
        {pickText(`${name} installed in ${agent}`, `${name}, ${agent} ajanına kuruldu`)}
      </span>
    </>
  );
}

function ErrorIsland({ summary, onDetails, onDismiss }: { summary: Extract<InstallSummary, { kind: 'error' }>; onDetails: () => void; onDismiss: () => void }) {
  const { job, more } = summary;
  const name = nameOf(job);
  const failed = formatNumber(more + 1);
  return (
    <>
      <span className="ii-text" aria-hidden>
        <span className="ii-title">{pickText(`Couldn’t install ${name}`, `${name} kurulamadı`)}</span>
        <span className="ii-line">
          {agentName(job.agentId)}
          {pickText(` · ${failed} failed`, ` · ${failed} hata`)}
        </span>
      </span>
      <button type="button" className="ii-action" onClick={onDetails}>
        {pickText('Details', 'Ayrıntılar')}
      </button>
      <button type="button" className="ii-action" data-quiet="" onClick={onDismiss}>
        {pickText('Dismiss', 'Kapat')}
      </button>
      <span className="sr-only" role="alert">
        {pickText(`${name} could not install`, `${name} kurulamadı`)}
      </span>
    </>
  );
}

export function InstallIsland({ summary, jobs = [], onOpenQueue, onOpenItem, onSeen }: InstallIslandProps) {
  useLanguage();
  const [opened, setOpened] = useState(false);
  const latest = useRef({ jobs, onSeen });
  latest.current = { jobs, onSeen };
  const success = summary.kind === 'success';

  // Drawn closed first, then opened, so that the island grows out of its closed size.
  useEffect(() => {
    const frame = requestAnimationFrame(() => setOpened(true));
    return () => cancelAnimationFrame(frame);
  }, []);

  useEffect(() => {
    if (!success) return undefined;
    const timer = setTimeout(() => latest.current.onSeen(finishedIds(latest.current.jobs)), SEEN_AFTER_MS);
    return () => clearTimeout(timer);
  }, [success]);

  if (summary.kind === 'idle') return null;
  const markSeen = () => onSeen(finishedIds(jobs));
  return (
    <div className="ii-island" data-state={summary.kind} data-open={opened ? '' : undefined}>
      <span className="ii-figure" data-pose={POSES[summary.kind]} aria-hidden>
        <AgentSprite id={summary.job.agentId} />
      </span>
      {summary.kind === 'installing' ? (
        <InstallingIsland summary={summary} onOpenQueue={onOpenQueue} />
      ) : summary.kind === 'success' ? (
        <SuccessIsland
          summary={summary}
          onOpen={() => {
            markSeen();
            onOpenItem(summary.job.itemId);
          }}
        />
      ) : (
        <ErrorIsland summary={summary} onDetails={onOpenQueue} onDismiss={markSeen} />
      )}
    </div>
  );
}

/** The island in the top bar's slot. */
export function InstallIslandSlot(handed: ScreenSlotProps) {
  return <InstallIsland {...(handed as unknown as InstallIslandProps)} />;
}
