// The actions with which the site's feeds (news, picks, update panels) act inside the
// application: the frame gives them through ContentActionsContext, and a feed entry's link
// target says which one it needs.
import { createContext, useCallback, useContext } from 'react';
import type { Item } from '../../ipc';

/** Where a feed entry points. */
export type ContentTarget =
  | { kind: 'tool'; id: string }
  | { kind: 'product'; id: string }
  | { kind: 'link'; url: string }
  | { kind: 'find'; slug: string }
  | { kind: 'bundle'; id: string; title: string };

export interface ContentActions {
  /** Opens the tool page of an item id or key. */
  openTool?: (id: string) => void;
  openItem?: (item: Item) => void;
  /** Opens an address (the frame routes it: site page, or the external-link dialog). */
  openLink?: (url: string) => void;
  /** Opens the support desk, at a ticket when one is given. */
  openSupport?: (ticket: string | null) => void;
  openPlans?: () => void;
}

export const ContentActionsContext = createContext<ContentActions>({});

export function useContentActions(): ContentActions {
  return useContext(ContentActionsContext);
}

/** Whether the actions at hand can open a target; feed screens disable a button that cannot. */
export function canOpenWith(actions: ContentActions, target: ContentTarget | null | undefined): boolean {
  if (!target) return false;
  switch (target.kind) {
    case 'tool':
      return actions.openTool !== undefined;
    case 'find':
      return actions.openItem !== undefined;
    case 'bundle':
      return true;
    case 'product':
    case 'link':
      return actions.openLink !== undefined;
  }
}

/** The test of a target against the context's actions. */
export function useCanOpenLink(): (target: ContentTarget | null | undefined) => boolean {
  const actions = useContentActions();
  return useCallback((target) => canOpenWith(actions, target), [actions]);
}

/** The key of a target: a link's address, a find's slug, anything else's id. */
export function linkKey(target: ContentTarget): string {
  switch (target.kind) {
    case 'link':
      return target.url;
    case 'find':
      return target.slug;
    default:
      return target.id;
  }
}
