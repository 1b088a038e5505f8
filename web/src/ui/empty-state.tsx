// What a list or a page shows when it has nothing to show: art, a heading, a line and actions.
import type { ReactNode } from 'react';
import { classNames } from './class-names';

export interface EmptyStateProps {
  title: ReactNode;
  body?: ReactNode;
  actions?: ReactNode;
  art?: ReactNode;
  level?: 1 | 2 | 3 | 4;
  className?: string;
}

export function EmptyState({ title, body, actions, art, level = 3, className }: EmptyStateProps) {
  const Heading = `h${level}` as const;
  return (
    <div className={classNames('ui-empty', className)}>
      {art ? (
        <div className="ui-empty-art" aria-hidden>
          {art}
        </div>
      ) : null}
      <Heading className="ui-empty-title">{title}</Heading>
      {body ? <p className="ui-empty-body">{body}</p> : null}
      {actions ? <div className="ui-empty-actions">{actions}</div> : null}
    </div>
  );
}
