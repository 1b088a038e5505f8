// The words of the install history's actions, as every screen that lists the history shows them.
import { pickText } from '../../i18n';

/** The word of a stored action; any other word as it is stored. */
export function actionLabel(action: string): string {
  switch (action) {
    case 'install':
      return pickText('Installed', 'Kuruldu');
    case 'remove':
      return pickText('Removed', 'Kaldırıldı');
    case 'disable':
      return pickText('Turned off', 'Kapatıldı');
    case 'enable':
      return pickText('Turned on', 'Açıldı');
    default:
      return action;
  }
}
