// The navigation bus: any screen asks for a people or messages destination here, also before
// the frame exists. One subscriber (the frame); without it the newest request waits for it.

export type NavigationRequest =
  | { kind: 'profile'; key: string; name?: string }
  | { kind: 'conversation'; conversation: number }
  | { kind: 'compose'; user: string; name?: string }
  | { kind: 'messages'; box?: string }
  | { kind: 'people'; tab?: string };

type Handler = (request: NavigationRequest) => void;

interface Bus {
  handler: Handler | null;
  pending: NavigationRequest | null;
}

function createBus(): Bus {
  return { handler: null, pending: null };
}

// The page's one bus; a module-level record so that screens need no provider to reach it.
const bus: Bus = createBus();

export function requestNavigation(request: NavigationRequest): void {
  if (bus.handler) bus.handler(request);
  else bus.pending = request;
}

/** Makes `handler` the only subscriber and hands it the pending request, if any. */
export function subscribeNavigation(handler: Handler): () => void {
  bus.handler = handler;
  const pending = bus.pending;
  bus.pending = null;
  if (pending) handler(pending);
  return () => {
    if (bus.handler === handler) bus.handler = null;
  };
}

export function openProfile(key: string, options: { name?: string } = {}): void {
  const trimmed = key.trim().replace(/^@/, '');
  if (trimmed === '') return;
  requestNavigation(options.name === undefined ? { kind: 'profile', key: trimmed } : { kind: 'profile', key: trimmed, name: options.name });
}

export function openOwnProfile(): void {
  requestNavigation({ kind: 'profile', key: '' });
}

export type ConversationTarget = { conversation: unknown } | { user: string; name?: string };

export function openConversation(target: ConversationTarget): void {
  if ('conversation' in target) {
    const id = target.conversation;
    if (typeof id === 'number' && Number.isInteger(id) && id > 0) requestNavigation({ kind: 'conversation', conversation: id });
    return;
  }
  const user = target.user.trim();
  if (user === '') return;
  const name = target.name?.trim();
  requestNavigation(name ? { kind: 'compose', user, name: target.name } : { kind: 'compose', user });
}

export function openMessages(box?: string): void {
  requestNavigation(box === undefined ? { kind: 'messages' } : { kind: 'messages', box });
}

export function openPeople(tab?: string): void {
  requestNavigation(tab === undefined ? { kind: 'people' } : { kind: 'people', tab });
}

/** Test seam: forgets the subscriber and the pending request, as a fresh page has none. */
export function resetNavigationForTests(): void {
  Object.assign(bus, createBus());
}
