// The General section of Settings: appearance, catalogue and installs and, inside the desktop
// program, the data folder and backups; every control saves through the page's one routine.
import { FolderOpen } from 'lucide-react';
import { desktopApi, isDesktop } from '../../ipc';
import type { Overview, Preferences } from '../../ipc/types';
import { countLabel, pickText, setLanguage, type Language } from '../../i18n';
import { useLanguage } from '../../i18n/language';
import { Button, Segmented, Select } from '../../ui';
import type { Motion } from '../frame/experience-record';
import { useSlots } from '../frame/slot-contract';
import { CompanionRow } from './companion-row';
import { Group, Row, SectionHead } from './kit';
import type { SaveRoutine } from './save-routine';

export interface GeneralSectionProps {
  overview: Overview;
  motion: Motion;
  onPreferences: (patch: Partial<Preferences>) => Promise<unknown>;
  onMotion: (motion: Motion) => Promise<void>;
  onSetup?: () => void;
  routine: SaveRoutine;
}

type ThemeChoice = 'system' | 'light' | 'dark';

export function GeneralSection({ overview, motion, onPreferences, onMotion, onSetup, routine }: GeneralSectionProps) {
  const language = useLanguage();
  const slots = useSlots();
  const { save, statusOf } = routine;
  const preferences = overview.preferences;
  const detected = overview.agents.filter((agent) => agent.detected);
  const target = detected.some((agent) => agent.id === preferences.target) ? preferences.target : '';
  const theme: ThemeChoice = preferences.theme === 'light' || preferences.theme === 'dark' ? preferences.theme : 'system';

  const targetHelp =
    detected.length > 0
      ? pickText('Install sends tools to this agent unless you choose another.', 'Başka bir ajan seçmezsen Kur, araçları bu ajana gönderir.')
      : isDesktop
        ? pickText('No agents detected yet. Install an agent, open it once, then rescan below.', 'Henüz ajan algılanmadı. Bir ajan kurup bir kez aç, sonra aşağıdan yeniden tara.')
        : pickText('Chosen in the desktop app, once it has detected your agents.', 'Masaüstü uygulaması ajanlarını algıladıktan sonra seçilir.');

  const backupsHelp = `${
    overview.backups > 0
      ? pickText(
          `${countLabel(overview.backups, ['backup', 'backups'], '')} of agent files ZUV changed. They let a removal restore the original.`,
          `ZUV’nin değiştirdiği ajan dosyalarının ${overview.backups} yedeği. Kaldırırken asıl dosya bunlardan geri yüklenir.`,
        )
      : pickText('ZUV backs up agent files before it changes them.', 'ZUV, ajan dosyalarını değiştirmeden önce yedekler.')
  } ${pickText(
    'Agent files can hold sign-in tokens, so backups may too: ZUV keeps the newest 20 per agent, for up to 30 days.',
    'Ajan dosyaları oturum anahtarları içerebilir, yedekler de: ZUV her ajan için en yeni 20 yedeği, en çok 30 gün tutar.',
  )}`;

  return (
    <section id="settings-appearance" className="st-section" aria-labelledby="settings-general-title">
      <SectionHead
        id="settings-general-title"
        title={pickText('General', 'Genel')}
        description={pickText('How ZUV looks, reads and installs by default.', 'ZUV’nin görünümü, dili ve varsayılan kurulum yeri.')}
      />
      <Group title={pickText('Appearance', 'Görünüm')}>
        <Row
          label={pickText('Theme', 'Tema')}
          help={pickText('System follows your desktop’s light or dark setting.', 'Sistem, masaüstünün açık veya koyu ayarını izler.')}
          status={statusOf('theme')}
          control={
            <Segmented<ThemeChoice>
              label={pickText('Theme', 'Tema')}
              value={theme}
              onChange={(value) => void save('theme', () => onPreferences({ theme: value }))}
              options={[
                { value: 'system', label: pickText('System', 'Sistem') },
                { value: 'light', label: pickText('Light', 'Açık') },
                { value: 'dark', label: pickText('Dark', 'Koyu') },
              ]}
            />
          }
        />
        <Row
          label={pickText('Language', 'Dil')}
          help={pickText('Interface language. Content from the community stays in its own language.', 'Arayüz dili. Topluluk içeriği kendi dilinde kalır.')}
          status={statusOf('language')}
          control={
            <Segmented<Language>
              label={pickText('Language', 'Dil')}
              value={language}
              onChange={(value) => void save('language', () => setLanguage(value))}
              options={[
                { value: 'en', label: 'English' },
                { value: 'tr', label: 'Türkçe' },
              ]}
            />
          }
        />
        <Row
          label={pickText('Motion', 'Hareket')}
          help={pickText('Reduced keeps transitions instant and the mascots still.', 'Azaltılmış, geçişleri anlık yapar ve maskotları sabit tutar.')}
          status={statusOf('motion')}
          control={
            <Segmented<Motion>
              label={pickText('Motion', 'Hareket')}
              value={motion}
              onChange={(value) => void save('motion', () => onMotion(value))}
              options={[
                { value: 'full', label: pickText('Full', 'Tam') },
                { value: 'reduced', label: pickText('Reduced', 'Azaltılmış') },
              ]}
            />
          }
        />
        <CompanionRow />
      </Group>
      <Group title={pickText('Catalog and installs', 'Katalog ve kurulum')}>
        <Row
          label={pickText('Catalog layout', 'Katalog görünümü')}
          help={pickText('List fits more tools on screen; grid shows larger cards.', 'Liste ekrana daha çok araç sığdırır; ızgara daha büyük kartlar gösterir.')}
          status={statusOf('layout')}
          control={
            <Segmented<'list' | 'grid'>
              label={pickText('Catalog layout', 'Katalog görünümü')}
              value={preferences.layout === 'list' ? 'list' : 'grid'}
              onChange={(value) => void save('layout', () => onPreferences({ layout: value }))}
              options={[
                { value: 'list', label: pickText('List', 'Liste') },
                { value: 'grid', label: pickText('Grid', 'Izgara') },
              ]}
            />
          }
        />
        <Row
          label={pickText('Default install destination', 'Varsayılan kurulum yeri')}
          help={targetHelp}
          status={statusOf('target')}
          control={
            <div className="st-target">
              <Select
                aria-label={pickText('Default install destination', 'Varsayılan kurulum yeri')}
                value={target}
                onValueChange={(value) => void save('target', () => onPreferences({ target: value }))}
                options={detected.map((agent) => ({ value: agent.id, label: agent.name }))}
                placeholder={detected.length > 0 ? pickText('Ask every time', 'Her seferinde sor') : pickText('No agents detected', 'Ajan algılanmadı')}
                disabled={detected.length === 0}
                block
              />
            </div>
          }
        />
        {onSetup ? (
          <Row
            label={pickText('Setup guide', 'Kurulum rehberi')}
            help={pickText('Detect agents, pick a destination and choose a few starter skills again.', 'Ajanları algıla, hedef seç ve birkaç başlangıç skill’ini yeniden seç.')}
            control={
              <Button variant="secondary" size="sm" onClick={onSetup}>
                {pickText('Run setup', 'Kurulumu başlat')}
              </Button>
            }
          />
        ) : null}
      </Group>
      {isDesktop ? (
        <Group title={pickText('Data', 'Veriler')}>
          <Row
            label={pickText('Data folder', 'Veri klasörü')}
            help={
              overview.stateDir ? (
                <code className="st-path" title={overview.stateDir}>
                  {overview.stateDir}
                </code>
              ) : (
                pickText('Preferences, install records and reports are kept here.', 'Tercihler, kurulum kayıtları ve raporlar burada tutulur.')
              )
            }
            status={statusOf('folder')}
            control={
              <Button variant="secondary" size="sm" leadingIcon={<FolderOpen size={14} aria-hidden />} onClick={() => void save('folder', () => desktopApi.openFolder('app'))}>
                {pickText('Open folder', 'Klasörü aç')}
              </Button>
            }
          />
          <Row
            label={pickText('Backups', 'Yedekler')}
            help={backupsHelp}
            control={
              <Button variant="secondary" size="sm" disabled={overview.backups <= 0} onClick={() => void save('folder', () => desktopApi.openFolder('backups'))}>
                {pickText('Open backups', 'Yedekleri aç')}
              </Button>
            }
          />
        </Group>
      ) : null}
      <slots.UpdateSettingsCard />
    </section>
  );
}
