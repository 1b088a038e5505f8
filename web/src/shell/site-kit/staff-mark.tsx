// The mark of a member of the ZUV team, beside a name on cards and profiles.
import { pickText } from '../../i18n/text';

export function StaffMark({ className }: { className?: string }) {
  return (
    <span className={className ? `sk-staff ${className}` : 'sk-staff'} title={pickText('A member of the ZUV skills team', 'ZUV skills ekibinden')}>
      {pickText('ZUV team', 'ZUV ekibi')}
    </span>
  );
}
