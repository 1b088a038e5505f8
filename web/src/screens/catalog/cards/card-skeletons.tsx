// The loading placeholders of the item list: eight cards or rows in the current layout.
import { pickText } from '../../../i18n';
import { Skeleton } from '../../../ui';

export const SKELETON_COUNT = 8;

export function CardSkeletons({ layout }: { layout: 'grid' | 'list' }) {
  return (
    <div className="cc-skeletons" data-layout={layout} role="status" aria-busy aria-label={pickText('Loading tools', 'Araçlar yükleniyor')}>
      {Array.from({ length: SKELETON_COUNT }, (_, index) =>
        layout === 'grid' ? (
          <div key={index} className="cc-card" data-skeleton="">
            <Skeleton shape="rect" width={40} height={40} />
            <Skeleton shape="text" width="60%" />
            <Skeleton shape="text" width="40%" />
            <Skeleton shape="block" height={36} />
          </div>
        ) : (
          <div key={index} className="cc-row" data-skeleton="">
            <Skeleton shape="rect" width={36} height={36} />
            <Skeleton shape="text" width="70%" />
            <Skeleton shape="text" width="90%" />
          </div>
        ),
      )}
    </div>
  );
}
