// Where an open ownership offer stands for the viewer: offered to them, made by them, or none.
import type { ManagePage } from '../../ipc/manage-types';

export interface TransferModerator {
  id: string;
  name: string;
}

export type TransferState =
  | { kind: 'none' }
  | { kind: 'incoming'; until: number }
  | { kind: 'outgoing'; moderator: TransferModerator | null; until: number };

const NONE: TransferState = { kind: 'none' };

export function transferStateOf(
  page: ManagePage | null,
  viewer: { id: string | null; owner: boolean },
  moderators: readonly TransferModerator[],
  now: number,
): TransferState {
  const transfer = page?.transfer ?? null;
  if (transfer === null || transfer.until <= now) return NONE;
  if (viewer.owner) return { kind: 'outgoing', moderator: moderators.find((one) => one.id === transfer.to) ?? null, until: transfer.until };
  if (viewer.id !== null && transfer.to === viewer.id) return { kind: 'incoming', until: transfer.until };
  return NONE;
}
