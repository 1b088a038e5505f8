// The site's skill-update calls, loaded on demand by the skill-update panels.
import { siteCall } from './site-call';

export interface UpdateAnnouncement {
  skill: string;
  version?: string | null;
  note?: string | null;
}

export const siteSkillUpdates = (skill: string) => siteCall('site_skill_updates', { skill });
export const siteCommunityUpdates = (id: string) => siteCall('site_community_updates', { id });
export const siteMyUpdates = () => siteCall('site_my_updates');
export const siteAnnounceUpdate = (announcement: UpdateAnnouncement) => {
  const version = (announcement.version ?? '').trim();
  return siteCall('site_announce_update', {
    skill: announcement.skill,
    version: version === '' ? null : version,
    note: announcement.note ?? null,
  });
};
export const siteBenchmarkSummary = () => siteCall('site_benchmark_summary');
