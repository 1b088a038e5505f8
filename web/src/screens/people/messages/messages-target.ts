// What the messages section was opened with: a box, a conversation, or a draft to a person.
import type { NavigationRequest } from '../../../shell/navigation';
import type { MessageBox } from './conversation-rows';

export type MessagesTarget = { kind: 'conversation'; id: number } | { kind: 'draft'; user: string; name: string };

export interface MessagesOpening {
  box: MessageBox;
  target: MessagesTarget | null;
}

export function openingOf(request: NavigationRequest | null): MessagesOpening {
  if (request?.kind === 'conversation' && Number.isInteger(request.conversation) && request.conversation > 0) {
    return { box: 'inbox', target: { kind: 'conversation', id: request.conversation } };
  }
  if (request?.kind === 'compose') {
    const user = request.user.trim();
    if (user !== '') return { box: 'inbox', target: { kind: 'draft', user, name: request.name ?? '' } };
  }
  if (request?.kind === 'messages' && request.box === 'requests') return { box: 'requests', target: null };
  return { box: 'inbox', target: null };
}
