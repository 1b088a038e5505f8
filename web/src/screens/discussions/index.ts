// The discussion screens: the topic list, thread and composers, the vote toggle, the shared
// discussion state and the skill comments, with their loaders and the site writer.
import './discussions.css';
export { TopicList, SEARCH_DELAY_MS, type TopicListProps, type TopicScope } from './topic-list';
export { TopicThread, type TopicThreadProps } from './topic-thread';
export { ReplyComposer, type ReplyComposerProps } from './reply-composer';
export { TopicComposer, type ComposerCommunity, type TopicComposerProps } from './topic-composer';
export { VoteToggle, voteLabel, type VoteToggleProps } from './vote-toggle';
export { SkillComments, type SkillCommentsProps } from './skill-comments';
export { DiscussionStateProvider, type DiscussionStateProviderProps } from './discussion-provider';
export { useDiscussionContext, useDiscussionState, FLASH_MS, type DiscussionStateValue } from './discussion-state';
export { communityLoaders, loadOneTopic, publicCommentsLoad, publicTopicLoad, siteDiscussionWriter, toTopicView } from './discussion-loaders';
export { DiscussionStateSlot, SkillCommentsSlot, TopicComposerSlot, TopicListSlot } from './discussion-slots';
export type * from './discussion-model';
