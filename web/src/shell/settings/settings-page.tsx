// The Settings page: the General section, then the sections other parts of the program bring
// (privacy, agents, reports, installed tools, activity), each under its anchor for the tray.
import { useEffect } from 'react';
import { isDesktop } from '../../ipc';
import type { Item, Overview, Preferences } from '../../ipc/types';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import type { Motion } from '../frame/experience-record';
import type { SettingsFocus } from '../frame/routes';
import { useSlots, type ScreenSlotProps } from '../frame/slot-contract';
import type { Workspace } from '../frame/use-workspace';
import { GeneralSection } from './general-section';
import { useSaveRoutine } from './save-routine';

export interface SettingsPageProps {
  overview: Overview;
  motion: Motion;
  settingsFocus: SettingsFocus | null;
  onPreferences: (patch: Partial<Preferences>) => Promise<unknown>;
  onMotion: (motion: Motion) => Promise<void>;
  onScan?: () => void;
  scanning?: boolean;
  onSetup?: () => void;
  /** Opens the library's skills after a panel's "browse". */
  navigate: (name: string) => void;
  onOverviewChange?: () => void;
  /** The frame's workspace and item opener, for the installed tools and the activity. */
  workspace: Workspace;
  openItem: (item: Item) => void;
}

/** The section brought into view on arrival, by focus name. */
const FOCUS_SECTIONS: Readonly<Record<SettingsFocus, { section: string; heading: string }>> = {
  agents: { section: 'settings-agents', heading: 'agents-title' },
  installed: { section: 'settings-installed', heading: 'installed-title' },
  activity: { section: 'settings-activity', heading: 'activity-title' },
};

export function SettingsPage(props: SettingsPageProps) {
  useLanguage();
  const slots = useSlots();
  const routine = useSaveRoutine();
  const { overview, settingsFocus } = props;

  useEffect(() => {
    if (!settingsFocus) return undefined;
    const frame = requestAnimationFrame(() => {
      const target = FOCUS_SECTIONS[settingsFocus];
      document.getElementById(target.section)?.scrollIntoView({ block: 'start', behavior: 'instant' });
      document.getElementById(target.heading)?.focus({ preventScroll: true });
    });
    return () => cancelAnimationFrame(frame);
  }, [settingsFocus]);

  const browseSkills = () => props.navigate('skills');
  const detectedTarget = overview.agents.some((agent) => agent.detected && agent.id === overview.preferences.target) ? overview.preferences.target : undefined;
  return (
    <div className="st-page">
      <header className="st-page-head">
        <h1 className="st-page-title" id="settings-title" tabIndex={-1}>
          {pickText('Settings', 'Ayarlar')}
        </h1>
        <p className="st-page-lede">
          {pickText('Appearance, agents, reports and everything ZUV has installed on this computer.', 'Görünüm, ajanlar, raporlar ve ZUV’nin bu bilgisayara kurduğu her şey.')}
        </p>
        {isDesktop ? null : (
          <p className="st-preview-note">
            {pickText(
              'This is the browser preview. Agent detection, installs, health checks and task reports run in the ZUV desktop app, so those sections stay empty here.',
              'Bu tarayıcı önizlemesi. Ajan algılama, kurulum, sağlık kontrolleri ve görev raporları ZUV masaüstü uygulamasında çalışır; bu bölümler burada boş kalır.',
            )}
          </p>
        )}
      </header>
      <GeneralSection overview={overview} motion={props.motion} onPreferences={props.onPreferences} onMotion={props.onMotion} onSetup={isDesktop ? props.onSetup : undefined} routine={routine} />
      <slots.PrivacyPanel />
      <slots.AgentsPanel embedded agents={overview.agents} target={detectedTarget} onScan={isDesktop ? props.onScan : undefined} scanning={props.scanning ?? false} />
      <slots.ReportsPanel onChange={props.onOverviewChange} />
      <slots.InstalledPanel overview={overview} workspace={props.workspace} openItem={props.openItem} onBrowse={browseSkills} />
      <slots.ActivityPanel overview={overview} workspace={props.workspace} onBrowse={browseSkills} />
    </div>
  );
}

/** The frame's slot: the page as the frame hands it its props. */
export function SettingsPageSlot(handed: ScreenSlotProps) {
  return <SettingsPage {...(handed as unknown as SettingsPageProps)} />;
}
