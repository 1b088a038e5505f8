// The eight placeholders the results show while the first answer of a query is read.
import { pickText } from '../../../i18n';
import { Skeleton } from '../../../ui';

export const SKELETON_COUNT = 8;

export function ResultSkeletons({ layout }: { layout: 'grid' | 'list' }) {
  return (
    <ul className="br-results br-skeletons" data-layout={layout} aria-busy="true" aria-label={pickText('Loading tools', 'Araçlar yükleniyor')}>
      {Array.from({ length: SKELETON_COUNT }, (_, index) => (
        <li key={index} className="br-skeleton" aria-hidden>
          <Skeleton shape="circle" width={layout === 'grid' ? 40 : 36} height={layout === 'grid' ? 40 : 36} />
          <span className="br-skeleton-lines">
            <Skeleton shape="text" width="45%" />
            <Skeleton shape="text" width="80%" />
            {layout === 'grid' ? <Skeleton shape="text" width="65%" /> : null}
          </span>
        </li>
      ))}
    </ul>
  );
}
