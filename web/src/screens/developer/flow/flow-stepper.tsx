// The stepper "Steps": one button a step with its number, or a check mark once done.
import { Check } from 'lucide-react';
import { formatNumber, pickText } from '../../../i18n';
import type { DraftSource } from '../drafts';
import type { FlowProblem, FlowStep } from './fix-list';
import { FLOW_STEPS, step_choosable, step_done } from './flow-steps';

export function step_label(step: FlowStep, source: DraftSource): string {
  if (step === 1) return pickText('What is it?', 'Ne işe yarıyor?');
  if (step === 2) return source === 'github' ? pickText('Repository', 'Depo') : pickText('Instructions', 'Talimatlar');
  return pickText('Publish', 'Yayınla');
}

export interface FlowStepperProps {
  step: FlowStep;
  source: DraftSource;
  attempted: ReadonlySet<FlowStep>;
  problems: readonly FlowProblem[];
  onChoose: (step: FlowStep) => void;
}

export function FlowStepper({ step, source, attempted, problems, onChoose }: FlowStepperProps) {
  return (
    <nav className="dv-stepper" aria-label={pickText('Steps', 'Adımlar')}>
      <ol>
        {FLOW_STEPS.map((each) => {
          const done = step_done(each, step, attempted, problems);
          const label = step_label(each, source);
          return (
            <li key={each}>
              <button
                type="button"
                className="dv-step"
                data-done={done ? '' : undefined}
                aria-current={each === step ? 'step' : undefined}
                disabled={!step_choosable(each, problems)}
                aria-label={pickText(`Step ${each}: ${label}`, `Adım ${each}: ${label}`)}
                onClick={() => onChoose(each)}
              >
                <span className="dv-step-mark" aria-hidden>
                  {done ? <Check /> : formatNumber(each)}
                </span>
                <span className="dv-step-label">{label}</span>
              </button>
            </li>
          );
        })}
      </ol>
    </nav>
  );
}
