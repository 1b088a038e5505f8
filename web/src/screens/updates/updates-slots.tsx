// The community page hands its tabs their props loosely: the Updates tab reads its community id.
import type { ScreenSlotProps } from '../../shell/frame/slot-contract';
import { UpdatesPanel } from './community-updates';

export function UpdatesPanelSlot(props: ScreenSlotProps) {
  const communityId = typeof props.communityId === 'string' ? props.communityId : '';
  const onSignIn = typeof props.onSignIn === 'function' ? (props.onSignIn as () => void) : undefined;
  return <UpdatesPanel communityId={communityId} onSignIn={onSignIn} />;
}
