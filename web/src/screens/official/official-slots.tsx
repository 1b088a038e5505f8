// The official tabs as the community page's slots hand them their props.
import type { ScreenSlotProps } from '../../shell/frame/slot-contract';
import type { CommunityPerson } from '../../ipc/community-types';
import { NewsPanel } from './news-panel';
import { PicksPanel } from './picks-panel';
import { PublishersPanel } from './publishers-panel';

const signInOf = (props: ScreenSlotProps) => (typeof props.onSignIn === 'function' ? (props.onSignIn as () => void) : undefined);

function ownerOf(props: ScreenSlotProps): CommunityPerson | null {
  const owner = props.owner;
  return typeof owner === 'object' && owner !== null && typeof (owner as { id?: unknown }).id === 'string' ? (owner as CommunityPerson) : null;
}

export function NewsPanelSlot(props: ScreenSlotProps) {
  return <NewsPanel onSignIn={signInOf(props)} owner={ownerOf(props)} />;
}

export function PicksPanelSlot(props: ScreenSlotProps) {
  return <PicksPanel onSignIn={signInOf(props)} />;
}

export function PublishersPanelSlot(props: ScreenSlotProps) {
  return <PublishersPanel onSignIn={signInOf(props)} />;
}
