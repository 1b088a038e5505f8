// The job sections of the install queue sheet: in progress (with the stage steps and the
// download bar), failed (with retry and remove) and completed (with clear and refresh details).
import { Check, RotateCcw, X } from 'lucide-react';
import type { CSSProperties } from 'react';
import { agentName } from '../../ipc/agents';
import { pickText } from '../../i18n/text';
import { Button, IconButton, LabelBadge, OutsideText, Progress, type BadgeTone } from '../../ui';
import { downloadLine, jobProgress, stageSteps, type InstallJob, type QueueAction } from '../../shell/workspace/queue-model';
import { downloadLineText, jobTypeText, percentValueText, runningText, statusText, stepText } from './queue-texts';

export interface QueueJobsProps {
  jobs: readonly InstallJob[];
  onAction: (action: QueueAction) => void;
  onRefresh: () => void;
  refreshing: boolean;
  refreshFailed: boolean;
}

const STATUS_TONES: Readonly<Record<InstallJob['status'], BadgeTone>> = {
  running: 'outline',
  waiting: 'neutral',
  done: 'success',
  error: 'danger',
};

function JobHead({ job }: { job: InstallJob }) {
  return (
    <div className="iq-job-head">
      <div className="iq-row-text">
        <span className="iq-name">
          <OutsideText text={job.item.name} />
        </span>
        <span className="iq-job-meta">
          {jobTypeText(job.item.type)} · {agentName(job.agentId)}
        </span>
      </div>
      <LabelBadge tone={STATUS_TONES[job.status]}>{statusText(job.status)}</LabelBadge>
    </div>
  );
}

function StageSteps({ job }: { job: InstallJob }) {
  const percent = jobProgress(job);
  const steps = stageSteps(job);
  const downloading = job.stage === 'download' && steps.some((step) => step.stage === 'download');
  return (
    <>
      <ol className="iq-steps" aria-label={pickText('Install stages', 'Kurulum aşamaları')}>
        {steps.map((step) => (
          <li
            key={step.stage}
            className="iq-step"
            data-state={step.state}
            aria-current={step.state === 'current' ? 'step' : undefined}
            style={step.state === 'current' && downloading && percent !== null ? ({ '--iq-fill': `${percent}%` } as CSSProperties) : undefined}
          >
            <span className="iq-step-mark" aria-hidden>
              {step.state === 'complete' ? <Check size={10} /> : null}
            </span>
            <span className="iq-step-label">{stepText(step.stage)}</span>
          </li>
        ))}
      </ol>
      {downloading ? (
        <div className="iq-download">
          <Progress value={percent ?? undefined} label={pickText(`Downloading ${job.item.name}`, `${job.item.name} indirme ilerlemesi`)} tone="accent" size="sm" />
          <span className="iq-download-line">
            <span>{downloadLineText(downloadLine(job))}</span>
            <span className="iq-download-value">{percentValueText(percent)}</span>
          </span>
        </div>
      ) : null}
      <p className="iq-message">{job.message || runningText(job.stage)}</p>
    </>
  );
}

function ActiveJob({ job, onAction }: { job: InstallJob; onAction: QueueJobsProps['onAction'] }) {
  if (job.status === 'running') {
    return (
      <li className="iq-job" data-status="running">
        <JobHead job={job} />
        <p className="iq-job-label">{runningText(job.stage)}</p>
        <StageSteps job={job} />
      </li>
    );
  }
  return (
    <li className="iq-job" data-status="waiting">
      <JobHead job={job} />
      <div className="iq-job-foot">
        <p className="iq-hint">{pickText('Starts automatically when it reaches the front of the queue.', 'Sıran geldiğinde otomatik başlayacak.')}</p>
        <IconButton
          size="sm"
          label={pickText(`Remove the waiting ${job.item.name} install`, `${job.item.name} bekleyen kurulumu kuyruktan çıkar`)}
          icon={<X aria-hidden />}
          onClick={() => onAction({ action: 'dismiss', id: job.id })}
        />
      </div>
    </li>
  );
}

function FailedJob({ job, onAction }: { job: InstallJob; onAction: QueueJobsProps['onAction'] }) {
  const agent = agentName(job.agentId);
  return (
    <li className="iq-job" data-status="error">
      <JobHead job={job} />
      <p className="iq-hint">{pickText(`Could not install to ${agent}.`, `${agent} ajanına kurulamadı.`)}</p>
      <pre className="iq-error">{job.message}</pre>
      <div className="iq-job-actions">
        <Button size="sm" leadingIcon={<RotateCcw aria-hidden />} aria-label={pickText(`Retry ${job.item.name}`, `${job.item.name} tekrar dene`)} onClick={() => onAction({ action: 'retry', id: job.id })}>
          {pickText('Retry', 'Tekrar dene')}
        </Button>
        <Button
          size="sm"
          variant="ghost"
          aria-label={pickText(`Remove the failed ${job.item.name} install`, `${job.item.name} hatasını kuyruktan çıkar`)}
          onClick={() => onAction({ action: 'dismiss', id: job.id })}
        >
          {pickText('Remove', 'Kaldır')}
        </Button>
      </div>
    </li>
  );
}

function DoneJob({ job, onRefresh, refreshing, refreshFailed }: { job: InstallJob } & Omit<QueueJobsProps, 'jobs' | 'onAction'>) {
  const agent = agentName(job.agentId);
  return (
    <li className="iq-job" data-status="done">
      <JobHead job={job} />
      <p className="iq-hint">{pickText(`Installed to ${agent}. Open a new session to use it.`, `${agent} ajanına kuruldu. Kullanmak için yeni bir oturum aç.`)}</p>
      {job.unverified ? <p className="iq-warning">{pickText('Source not verified with GitHub.', 'Kaynak GitHub ile doğrulanamadı.')}</p> : null}
      {job.refreshWarning !== undefined ? (
        <div className="iq-refresh">
          <p className="iq-warning">{pickText('Installed. Workspace data could not be refreshed.', 'Kurulum tamamlandı. Çalışma alanı bilgileri henüz yenilenemedi.')}</p>
          {refreshFailed ? (
            <p className="iq-warning" role="alert">
              {pickText('Installation finished. Try refreshing to load updated details.', 'Bilgiler alınamadı. Kurulumun tamamlandı; tekrar deneyebilirsin.')}
            </p>
          ) : null}
          <Button size="sm" disabled={refreshing} onClick={onRefresh}>
            {refreshing ? pickText('Refreshing…', 'Yenileniyor…') : pickText('Refresh details', 'Bilgileri yenile')}
          </Button>
        </div>
      ) : null}
    </li>
  );
}

export function QueueJobs({ jobs, onAction, onRefresh, refreshing, refreshFailed }: QueueJobsProps) {
  const active = jobs.filter((job) => job.status === 'running' || job.status === 'waiting');
  const failed = jobs.filter((job) => job.status === 'error');
  const done = jobs.filter((job) => job.status === 'done');
  return (
    <>
      {active.length > 0 ? (
        <section className="iq-section" aria-label={pickText('In progress', 'Sürüyor')}>
          <h3 className="iq-section-title">{pickText('In progress', 'Sürüyor')}</h3>
          <ul className="iq-jobs">
            {active.map((job) => (
              <ActiveJob key={job.id} job={job} onAction={onAction} />
            ))}
          </ul>
        </section>
      ) : null}
      {failed.length > 0 ? (
        <section className="iq-section" aria-label={pickText('Failed installations', 'Başarısız kurulumlar')}>
          <h3 className="iq-section-title">{pickText('Failed', 'Başarısız')}</h3>
          <ul className="iq-jobs">
            {failed.map((job) => (
              <FailedJob key={job.id} job={job} onAction={onAction} />
            ))}
          </ul>
        </section>
      ) : null}
      {done.length > 0 ? (
        <section className="iq-section" aria-label={pickText('Completed', 'Tamamlananlar')}>
          <div className="iq-section-head">
            <h3 className="iq-section-title">{pickText('Completed', 'Tamamlananlar')}</h3>
            <Button size="sm" variant="ghost" onClick={() => onAction({ action: 'clear' })}>
              {pickText('Clear', 'Temizle')}
            </Button>
          </div>
          <ul className="iq-jobs">
            {done.map((job) => (
              <DoneJob key={job.id} job={job} onRefresh={onRefresh} refreshing={refreshing} refreshFailed={refreshFailed} />
            ))}
          </ul>
        </section>
      ) : null}
    </>
  );
}
