// The page's one loader of skill update lists, over the site's command and the web storage.
import { toSiteError } from '../../ipc/site-call';
import { siteSkillUpdates } from '../../ipc/site-updates';
import { createUpdateLoader, type UpdateLoader } from './update-cache';

export const updatesLoader: UpdateLoader = createUpdateLoader({
  fetch: (key) => siteSkillUpdates(key),
  errorKind: (failure) => toSiteError(failure).kind,
  storage: () => window.localStorage,
});
