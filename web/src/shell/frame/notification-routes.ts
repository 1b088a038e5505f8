// What the notifications bell may ask the frame to open. The bell decides profile and message
// routes itself, through the navigation bus; every other route lands on one of these.
import { SITE_URL } from '../../config/build-settings';

export interface NotificationRoutes {
  /** A community route, as a community link of the site gives it. */
  community: (route: CommunityRoute) => void;
  support: (ticket: string | null) => void;
  tool: (id: string) => void;
  account: () => void;
  developer: () => void;
  myCommunities: () => void;
  /** A page of the site, by its path. */
  page: (path: string) => void;
}

/** A community route: its kind decides the section it lands in ("forum-topic" → discussions). */
export interface CommunityRoute {
  kind: string;
  [field: string]: unknown;
}

export interface FrameOpeners {
  openCommunity: (route: CommunityRoute) => void;
  openSupport: (ticket: string | null) => void;
  openTool: (id: string) => void;
  navigate: (name: string) => void;
  showCommunitySection: (section: string) => void;
  openLink: (url: string) => void;
}

export function notificationRoutes(frame: FrameOpeners): NotificationRoutes {
  return {
    community: frame.openCommunity,
    support: frame.openSupport,
    tool: frame.openTool,
    account: () => frame.navigate('account'),
    developer: () => frame.navigate('developer'),
    myCommunities: () => {
      frame.showCommunitySection('mine');
      frame.navigate('community');
    },
    page: (path) => frame.openLink(`${SITE_URL}/${path}`),
  };
}

export function communitySectionOf(route: CommunityRoute): 'discussions' | 'communities' {
  return route.kind === 'forum-topic' ? 'discussions' : 'communities';
}
