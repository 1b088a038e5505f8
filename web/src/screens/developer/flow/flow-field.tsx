// One field of the flow: its label (with "optional"), a counter marked over its limit, the
// control, and under it either the field's problem as an alert or its help.
import { type ReactElement, type ReactNode, cloneElement } from 'react';
import { CircleAlert } from 'lucide-react';
import { formatNumber, pickText } from '../../../i18n';
import { dataFlag } from '../../../ui';

export interface FieldCounter {
  length: number;
  max: number;
  /** The counter shows once the length is above this. */
  showAbove: number;
}

interface DescribedControl {
  'aria-describedby'?: string;
}

export interface FlowFieldProps {
  /** The control's element id, which the label points at. */
  controlId: string;
  label: ReactNode;
  optional?: boolean;
  counter?: FieldCounter;
  problem?: string | null;
  help?: ReactNode;
  children: ReactElement<DescribedControl>;
  /** The label names a group of controls rather than one control. */
  group?: boolean;
}

export function FlowField({ controlId, label, optional, counter, problem, help, children, group }: FlowFieldProps) {
  const hintId = `${controlId}-hint`;
  const hasHint = Boolean(problem) || (help !== undefined && help !== null && help !== '');
  const control = cloneElement(children, { 'aria-describedby': hasHint ? hintId : undefined });
  const LabelTag = group ? 'span' : 'label';
  return (
    <div className="dv-field" data-problem={dataFlag(Boolean(problem))}>
      <div className="dv-field-head">
        <LabelTag className="dv-field-label" id={`${controlId}-label`} {...(group ? {} : { htmlFor: controlId })}>
          {label}
          {optional ? <span className="dv-field-optional">{pickText('optional', 'isteğe bağlı')}</span> : null}
        </LabelTag>
        {counter && counter.length > counter.showAbove ? (
          <span className="dv-counter" data-over={dataFlag(counter.length > counter.max)}>
            {formatNumber(counter.length)}/{formatNumber(counter.max)}
          </span>
        ) : null}
      </div>
      {control}
      {problem ? (
        <span id={hintId} className="dv-field-problem" role="alert">
          <CircleAlert aria-hidden />
          {problem}
        </span>
      ) : hasHint ? (
        <span id={hintId} className="dv-field-help">
          {help}
        </span>
      ) : null}
    </div>
  );
}

export interface AdvancedPartProps {
  open: boolean;
  onToggle: (open: boolean) => void;
  label?: string;
  children: ReactNode;
}

/** A disclosure whose open state the flow keeps per step. */
export function AdvancedPart({ open, onToggle, label, children }: AdvancedPartProps) {
  return (
    <details
      className="dv-advanced"
      open={open}
      onToggle={(event) => {
        const now = event.currentTarget.open;
        if (now !== open) onToggle(now);
      }}
    >
      <summary>{label ?? pickText('Advanced', 'Gelişmiş')}</summary>
      <div className="dv-advanced-body">{children}</div>
    </details>
  );
}
