// What the install button of a catalogue item says in each state: its variant, its visible text
// and its accessible name, in the interface language.
import { pickText } from '../i18n';
import type { ButtonVariant } from './button';

export type InstallState = 'install' | 'queued' | 'installing' | 'installed' | 'failed' | 'inspect' | 'update';

export interface InstallButtonText {
  variant: ButtonVariant;
  text: string;
  label: string;
}

/** The progress as a whole percent, clamped to 0..100. */
export function installPercent(progress: number): number {
  if (Number.isNaN(progress)) return 0;
  return Math.round(Math.min(100, Math.max(0, progress)));
}

export function installButtonText(
  state: InstallState,
  progress: number,
  itemName: string | undefined,
  primary = false,
): InstallButtonText {
  const name = itemName?.trim() ?? '';
  // English: a blank and the name after the verb; Turkish: the name first, trimmed.
  const en = name ? ` ${name}` : '';
  const tr = (rest: string) => `${name} ${rest}`.trim();
  const percent = installPercent(progress);
  switch (state) {
    case 'install':
      return {
        variant: primary ? 'primary' : 'secondary',
        text: pickText('Install', 'Kur'),
        label: pickText(`Install${en}`, tr('kur')),
      };
    case 'queued':
      return {
        variant: 'ghost',
        text: pickText('Queued', 'Sırada'),
        label: pickText(`${name || 'Install'} is queued`, `${name || 'Kurulum'} sırada`),
      };
    case 'installing':
      return {
        variant: 'secondary',
        text: pickText(`Installing ${percent}%`, `Kuruluyor %${percent}`),
        label: pickText(`Installing${en}, ${percent} percent`, tr(`kuruluyor, yüzde ${percent}`)),
      };
    case 'installed':
      return {
        variant: 'ghost',
        text: pickText('Installed', 'Kurulu'),
        label: pickText(`Installed${en}. Manage`, tr('kurulu. Yönet')),
      };
    case 'failed':
      return {
        variant: 'secondary',
        text: pickText('Retry', 'Tekrar dene'),
        label: pickText(`Install failed${en}. Retry`, tr('kurulamadı. Tekrar dene')),
      };
    case 'inspect':
      return {
        variant: 'ghost',
        text: pickText('Inspect', 'İncele'),
        label: pickText(`Inspect${en}`, tr('incele')),
      };
    case 'update':
      return {
        variant: 'secondary',
        text: pickText('Update', 'Güncelle'),
        label: pickText(`Update${en}`, tr('güncelle')),
      };
  }
}
