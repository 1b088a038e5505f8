// The pager under the results: the range, the page and the Previous and Next buttons.
import { ChevronLeft, ChevronRight } from 'lucide-react';
import { pickText } from '../../../i18n';
import type { CatalogPage } from '../../../ipc/types';
import { Button } from '../../../ui';
import { pagerModel } from './pager-model';

export interface PagerProps {
  page: CatalogPage;
  updating: boolean;
  onPage: (page: number) => void;
}

export function Pager({ page, updating, onPage }: PagerProps) {
  const model = pagerModel(page);
  if (model.hidden) return null;
  return (
    <nav className="br-pager" aria-label={pickText('Pages', 'Sayfalar')}>
      <p className="br-pager-text ui-num">
        <span className="br-pager-range">{model.rangeText}</span>
        <span className="br-pager-page">{model.pageText}</span>
      </p>
      <div className="br-pager-buttons">
        <Button
          size="sm"
          disabled={!model.hasPrevious || updating}
          leadingIcon={<ChevronLeft aria-hidden size={16} />}
          onClick={() => onPage(page.page - 1)}
        >
          {pickText('Previous', 'Önceki')}
        </Button>
        <Button size="sm" disabled={!model.hasNext || updating} trailingIcon={<ChevronRight aria-hidden size={16} />} onClick={() => onPage(page.page + 1)}>
          {pickText('Next', 'Sonraki')}
        </Button>
      </div>
    </nav>
  );
}
