// A notice on the inverse surface: an icon by tone, a title, an optional description, the
// caller's action and an optional dismiss button. Danger notices interrupt; the others wait.
import type { ReactNode } from 'react';
import { CircleAlert, CircleCheck, Info, X } from 'lucide-react';
import { pickText } from '../../i18n';
import { classNames } from '../class-names';
import { IconButton } from '../icon-button';

export type ToastTone = 'info' | 'success' | 'danger';

export interface ToastProps {
  tone?: ToastTone;
  title: ReactNode;
  description?: ReactNode;
  action?: ReactNode;
  onDismiss?: () => void;
  className?: string;
}

function toneIcon(tone: ToastTone): ReactNode {
  if (tone === 'success') return <CircleCheck aria-hidden />;
  if (tone === 'danger') return <CircleAlert aria-hidden />;
  return <Info aria-hidden />;
}

export function Toast({ tone = 'info', title, description, action, onDismiss, className }: ToastProps) {
  const danger = tone === 'danger';
  return (
    <div
      className={classNames('ui-toast', className)}
      data-tone={tone}
      role={danger ? 'alert' : 'status'}
      aria-live={danger ? 'assertive' : 'polite'}
    >
      <span className="ui-toast-icon">{toneIcon(tone)}</span>
      <div className="ui-toast-text">
        <p className="ui-toast-title">{title}</p>
        {description ? <p className="ui-toast-description">{description}</p> : null}
      </div>
      {action || onDismiss ? (
        <div className="ui-toast-actions">
          {action}
          {onDismiss ? (
            <IconButton
              size="sm"
              icon={<X aria-hidden />}
              label={pickText('Dismiss notification', 'Bildirimi kapat')}
              onClick={onDismiss}
            />
          ) : null}
        </div>
      ) : null}
    </div>
  );
}

export interface ToastRegionProps {
  children?: ReactNode;
  className?: string;
}

/** The corner where toasts stack; it lets the pointer through, its toasts take it. */
export function ToastRegion({ children, className }: ToastRegionProps) {
  return <div className={classNames('ui-toast-region', className)}>{children}</div>;
}
