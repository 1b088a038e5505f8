// The settings kit: the section head, group, row, save indicator, switch, error block, live line,
// search field and agent chip that every settings panel is built from.
import { AlertCircle, Check, Search, X } from 'lucide-react';
import { useId, type ReactNode } from 'react';
import { AgentSprite } from '../../../art';
import { agentName } from '../../../ipc/agents';
import { pickText } from '../../../i18n/text';
import { Count, Spinner, TextField } from '../../../ui';

export type SavePhase = 'saving' | 'saved' | 'error';

export interface SaveStatus {
  key: string;
  phase: SavePhase;
  message?: string;
}

export interface SectionHeadProps {
  id: string;
  title: ReactNode;
  description?: ReactNode;
  count?: number;
  actions?: ReactNode;
}

export function SectionHead({ id, title, description, count, actions }: SectionHeadProps) {
  return (
    <header className="st-section-head">
      <div className="st-section-copy">
        <h2 className="st-section-title" id={id} tabIndex={-1}>
          {title}
          {count === undefined ? null : <Count value={count} />}
        </h2>
        {description ? <p className="st-section-description">{description}</p> : null}
      </div>
      {actions ? <div className="st-section-actions">{actions}</div> : null}
    </header>
  );
}

export interface GroupProps {
  title?: ReactNode;
  labelledBy?: string;
  children: ReactNode;
}

export function Group({ title, labelledBy, children }: GroupProps) {
  const titleId = useId();
  return (
    <div className="st-group" role="group" aria-labelledby={labelledBy ?? (title ? titleId : undefined)}>
      {title ? (
        <h3 className="st-group-title" id={titleId}>
          {title}
        </h3>
      ) : null}
      <div className="st-group-frame">{children}</div>
    </div>
  );
}

export function SaveIndicator({ phase }: { phase: SavePhase }) {
  if (phase === 'saving') {
    return (
      <span className="st-save" data-phase="saving">
        <Spinner size="sm" />
        {pickText('Saving…', 'Kaydediliyor…')}
      </span>
    );
  }
  if (phase === 'saved') {
    return (
      <span className="st-save" data-phase="saved">
        <Check size={14} aria-hidden />
        {pickText('Saved', 'Kaydedildi')}
      </span>
    );
  }
  return null;
}

export interface RowProps {
  label: ReactNode;
  help?: ReactNode;
  control?: ReactNode;
  labelId?: string;
  status?: SaveStatus | null;
  tone?: 'danger';
}

export function Row({ label, help, control, labelId, status, tone }: RowProps) {
  const failed = status?.phase === 'error';
  return (
    <div className="st-row" data-tone={tone}>
      <div className="st-row-copy">
        <span className="st-row-label" id={labelId}>
          {label}
        </span>
        {help ? <span className="st-row-help">{help}</span> : null}
        {failed ? (
          <span className="st-row-error" role="alert">
            <AlertCircle size={14} aria-hidden />
            {status.message ?? pickText('Could not save. Your previous setting was kept.', 'Kaydedilemedi. Önceki ayarın korundu.')}
          </span>
        ) : null}
      </div>
      {control || (status && !failed) ? (
        <div className="st-row-control">
          {status && !failed ? <SaveIndicator phase={status.phase} /> : null}
          {control}
        </div>
      ) : null}
    </div>
  );
}

export interface SwitchProps {
  checked: boolean;
  onChange: (checked: boolean) => void;
  disabled?: boolean;
  busy?: boolean;
  label?: string;
  labelledBy?: string;
  describedBy?: string;
}

export function Switch({ checked, onChange, disabled, busy = false, label, labelledBy, describedBy }: SwitchProps) {
  return (
    <button
      type="button"
      className="st-switch"
      role="switch"
      aria-checked={checked}
      aria-busy={busy}
      aria-label={label}
      aria-labelledby={labelledBy}
      aria-describedby={describedBy}
      disabled={disabled}
      onClick={() => {
        if (!busy) onChange(!checked);
      }}
    >
      <span className="st-switch-thumb" aria-hidden />
    </button>
  );
}

export interface ErrorBlockProps {
  title: ReactNode;
  body?: ReactNode;
  detail?: string;
}

export function ErrorBlock({ title, body, detail }: ErrorBlockProps) {
  return (
    <div className="st-error" role="alert">
      <AlertCircle size={16} aria-hidden className="st-error-icon" />
      <div className="st-error-copy">
        <strong className="st-error-title">{title}</strong>
        {body ? <p className="st-error-body">{body}</p> : null}
        {detail ? (
          <details className="st-error-detail">
            <summary>{pickText('Technical details', 'Teknik ayrıntı')}</summary>
            <code>{detail}</code>
          </details>
        ) : null}
      </div>
    </div>
  );
}

export function LiveLine({ children }: { children: ReactNode }) {
  return (
    <p className="st-live" role="status" aria-live="polite">
      {children}
    </p>
  );
}

export interface SearchFieldProps {
  value: string;
  onChange: (value: string) => void;
  label: string;
  placeholder?: string;
}

export function SearchField({ value, onChange, label, placeholder }: SearchFieldProps) {
  return (
    <TextField
      className="st-search"
      type="search"
      aria-label={label}
      placeholder={placeholder}
      value={value}
      onChange={(event) => onChange(event.target.value)}
      leadingIcon={<Search size={16} aria-hidden />}
      trailing={
        value === '' ? undefined : (
          <button type="button" className="st-search-clear" aria-label={pickText('Clear search', 'Aramayı temizle')} onClick={() => onChange('')}>
            <X size={14} aria-hidden />
          </button>
        )
      }
    />
  );
}

export function AgentChip({ id }: { id: string }) {
  return (
    <span className="st-agent-chip">
      <AgentSprite id={id} />
      {agentName(id)}
    </span>
  );
}
