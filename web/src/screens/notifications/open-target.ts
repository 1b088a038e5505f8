// Opens a notification's target: profiles and messages through the navigation bus, every other
// target through the frame's route openers.
import type { NotificationRoutes } from '../../shell/frame/notification-routes';
import { openConversation, openMessages, openProfile } from '../../shell/navigation';
import type { NotificationTarget } from './notification-route';

export function openTarget(target: NotificationTarget, routes: NotificationRoutes): void {
  switch (target.kind) {
    case 'community':
      routes.community(target.route);
      return;
    case 'support':
      routes.support(target.ticket);
      return;
    case 'tool':
      routes.tool(target.id);
      return;
    case 'profile':
      openProfile(target.key);
      return;
    case 'messages':
      if (target.to === null) openMessages();
      else openConversation({ user: target.to });
      return;
    case 'account':
      routes.account();
      return;
    case 'developer':
      routes.developer();
      return;
    case 'my-communities':
      routes.myCommunities();
      return;
    case 'page':
      routes.page(target.path);
      return;
  }
}
