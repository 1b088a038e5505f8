// The install button of a catalogue item. The caller sets its state from the install queue and
// the item's status and decides what a click does; the button keeps no state of its own.
import type { ComponentPropsWithRef, CSSProperties, ReactNode } from 'react';
import { Check, ChevronDown, Clock, Download, Eye, RotateCw } from 'lucide-react';
import { classNames } from './class-names';
import { type InstallState, installButtonText, installPercent } from './install-button-text';

export interface InstallButtonProps extends ComponentPropsWithRef<'button'> {
  state: InstallState;
  progress?: number;
  itemName?: string;
  size?: 'sm' | 'md';
  primary?: boolean;
}

function stateIcon(state: InstallState): ReactNode {
  switch (state) {
    case 'install':
      return <Download aria-hidden />;
    case 'queued':
      return <Clock aria-hidden />;
    case 'installed':
      return <Check aria-hidden />;
    case 'failed':
      return <RotateCw aria-hidden />;
    case 'inspect':
      return <Eye aria-hidden />;
    case 'update':
      return <span className="ui-badge-dot" aria-hidden />;
    case 'installing':
      return null;
  }
}

export function InstallButton({
  state,
  progress = 0,
  itemName,
  size = 'md',
  primary,
  className,
  style,
  type = 'button',
  ...rest
}: InstallButtonProps) {
  const { variant, text, label } = installButtonText(state, progress, itemName, primary);
  const installing = state === 'installing';
  const shownSize = size === 'sm' ? 'sm' : 'md';
  const progressStyle = installing ? ({ ...style, '--ui-progress': `${installPercent(progress)}%` } as CSSProperties) : style;
  return (
    <button
      {...rest}
      type={type}
      className={classNames('ui-button ui-install', className)}
      data-variant={variant}
      data-size={shownSize}
      data-state={state}
      aria-label={label}
      aria-busy={installing || state === 'queued' || undefined}
      aria-haspopup={state === 'installed' ? 'menu' : undefined}
      style={progressStyle}
    >
      {installing ? <span className="ui-install-fill" aria-hidden /> : null}
      <span className="ui-install-label">
        {stateIcon(state)}
        <span className="ui-install-text">{text}</span>
        {state === 'installed' && shownSize === 'md' ? <ChevronDown className="ui-install-chevron" aria-hidden /> : null}
      </span>
    </button>
  );
}
