// The holder of a view's shared discussion state: it keeps the state for its children, and
// shows above them the notice that asks to sign in or verify before voting and the flash line.
import type { ReactNode } from 'react';
import { X } from 'lucide-react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { GatePanel } from '../../shell/site-kit/gate-panel';
import { IconButton } from '../../ui';
import { siteDiscussionWriter } from './discussion-loaders';
import type { DiscussionWriter, ReportTarget } from './discussion-model';
import { DiscussionStateContext, useDiscussionState } from './discussion-state';

export interface DiscussionStateProviderProps {
  writer?: DiscussionWriter;
  onSignIn?: () => void;
  onReport?: (target: ReportTarget) => void;
  children?: ReactNode;
}

export function DiscussionStateProvider({ writer = siteDiscussionWriter, onSignIn, onReport, children }: DiscussionStateProviderProps) {
  useLanguage();
  const state = useDiscussionState({ writer, ...(onSignIn ? { onSignIn } : {}), ...(onReport ? { onReport } : {}) });
  return (
    <DiscussionStateContext value={state}>
      {state.notice !== null ? (
        <div className="dc-vote-notice">
          <GatePanel compact gate={state.notice} what={{ en: 'vote', tr: 'Oy vermek' }} {...(onSignIn ? { onSignIn } : {})} />
          <IconButton size="sm" label={pickText('Dismiss', 'Kapat')} icon={<X aria-hidden />} onClick={() => state.setNotice(null)} />
        </div>
      ) : null}
      <p className="dc-flash" role="status" aria-live="polite">
        {state.flash}
      </p>
      {children}
    </DiscussionStateContext>
  );
}
