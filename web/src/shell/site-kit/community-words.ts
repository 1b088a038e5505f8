// The label of a community's visibility word.
import { pickText } from '../../i18n/text';

export function visibilityLabel(visibility: string | null | undefined): string {
  switch (visibility) {
    case 'onayli':
      return pickText('Join on approval', 'Katılım onaylı');
    case 'gizli':
      return pickText('Secret', 'Gizli');
    default:
      return pickText('Open', 'Herkese açık');
  }
}
