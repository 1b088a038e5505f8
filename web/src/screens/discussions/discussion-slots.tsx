// The discussion blocks as the frame's slots hand them out: each reads what it is handed, takes
// the shared state from the nearest holder (or the one it is handed), and a list placed below
// no holder keeps a state of its own. A holder inside another one shares the outer one's state.
import { useMemo, type ReactNode } from 'react';
import type { DialogSlotProps, ScreenSlotProps } from '../../shell/frame/slot-contract';
import type { DiscussionWriter, ReportTarget } from './discussion-model';
import { DiscussionStateProvider } from './discussion-provider';
import { DiscussionStateContext, useDiscussionContext, type DiscussionStateValue } from './discussion-state';
import { SkillComments, type SkillCommentsProps } from './skill-comments';
import { TopicComposer, type TopicComposerProps } from './topic-composer';
import { TopicList, type TopicListProps } from './topic-list';

type Handed<P> = Omit<P, 'shared'> & { shared?: TopicListProps['shared'] };

function WithShared({ shared, render }: { shared: TopicListProps['shared'] | undefined; render: (shared: TopicListProps['shared']) => ReactNode }) {
  const context = useDiscussionContext();
  const given = shared ?? context?.shared;
  if (given) return render(given);
  return (
    <DiscussionStateProvider>
      <WithShared shared={undefined} render={render} />
    </DiscussionStateProvider>
  );
}

export function TopicListSlot(props: ScreenSlotProps) {
  const { shared, ...rest } = props as unknown as Handed<TopicListProps>;
  return <WithShared shared={shared} render={(value) => <TopicList {...rest} shared={value} />} />;
}

export function SkillCommentsSlot(props: ScreenSlotProps) {
  const { shared, ...rest } = props as unknown as Handed<SkillCommentsProps>;
  return <WithShared shared={shared} render={(value) => <SkillComments {...rest} shared={value} />} />;
}

export function TopicComposerSlot(props: DialogSlotProps) {
  return <TopicComposer {...(props as unknown as TopicComposerProps)} />;
}

/**
 * A holder placed inside another one keeps the outer holder's votes, replies sent and notices (so
 * they outlive the inner view) and only puts its own handlers in place of the outer ones.
 */
function NestedHolder({ outer, onSignIn, onReport, children }: { outer: DiscussionStateValue } & HolderHandlers) {
  const shared = useMemo(
    () => ({ ...outer.shared, ...(onSignIn ? { onSignIn } : {}), ...(onReport ? { onReport } : {}) }),
    [outer.shared, onSignIn, onReport],
  );
  const value = useMemo(() => ({ ...outer, shared }), [outer, shared]);
  return <DiscussionStateContext value={value}>{children}</DiscussionStateContext>;
}

interface HolderHandlers {
  onSignIn?: () => void;
  onReport?: (target: ReportTarget) => void;
  children?: ReactNode;
}

export function DiscussionStateSlot(props: { children?: ReactNode; [handed: string]: unknown }) {
  const { writer, onSignIn, onReport, children } = props as HolderHandlers & { writer?: DiscussionWriter };
  const outer = useDiscussionContext();
  if (outer !== null && !writer) {
    return (
      <NestedHolder outer={outer} {...(onSignIn ? { onSignIn } : {})} {...(onReport ? { onReport } : {})}>
        {children}
      </NestedHolder>
    );
  }
  return (
    <DiscussionStateProvider {...(writer ? { writer } : {})} {...(onSignIn ? { onSignIn } : {})} {...(onReport ? { onReport } : {})}>
      {children}
    </DiscussionStateProvider>
  );
}
