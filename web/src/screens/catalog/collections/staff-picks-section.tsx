// Staff picks: three tools, one per publisher, the first large with the cover scene of its
// category, each with why it is here, its stats, kind, stars, favourite star and open button.
import type { Item, Overview } from '../../../ipc/types';
import { PixelScene, categoryArt } from '../../../art';
import { itemDescription } from '../../../catalog/item-text';
import { SITE_HOST } from '../../../config/build-settings';
import { pickText } from '../../../i18n';
import { Avatar, Button, OutsideText, Skeleton } from '../../../ui';
import { publisherOf } from '../../../catalog/item-rules';
import { FavoriteStar, KindBadge, StarCount, UsageStats, useFavoritePress } from '../cards';
import { useAnswer } from './page-answers';
import { PublisherButton } from './publisher-button';
import { SectionHead } from './section-head';
import { PICK_COUNT, RECOMMENDED_QUERY, choosePicks, pickReason } from './staff-picks';

export interface PickActions {
  onOpen: (item: Item) => void;
  onPublisher: (author: string) => void;
  onFavorite: (item: Item) => unknown;
  favorites: readonly string[];
  installed: Overview['installed'];
}

function CategoryCover({ category }: { category: string }) {
  const art = categoryArt(category);
  return (
    <PixelScene
      field={art.field}
      accent={art.accent}
      props={[
        { name: art.prop, x: 44, y: 18, scale: 2 },
        { name: 'box', x: 12, y: 32 },
        { name: 'mug', x: 92, y: 32 },
      ]}
    />
  );
}

function Pick({ item, large, authors, actions }: { item: Item; large: boolean; authors: Overview['authors']; actions: PickActions }) {
  const press = useFavoritePress(item, actions.onFavorite);
  const installed = actions.installed.some((record) => record.itemId === item.id);
  return (
    <li className="co-pick" data-large={large ? '' : undefined} data-item={item.id}>
      {large ? (
        <div className="co-pick-cover">
          <CategoryCover category={item.category} />
        </div>
      ) : null}
      <div className="co-pick-body">
        <div className="co-pick-head">
          <Avatar owner={publisherOf(item).owner} size={large ? 40 : 32} remote={false} className="co-avatar" />
          <div className="co-pick-names">
            <h3 className="co-pick-name">
              <button type="button" onClick={() => actions.onOpen(item)}>
                <OutsideText text={item.name} />
              </button>
            </h3>
            <PublisherButton item={item} onPublisher={actions.onPublisher} />
          </div>
          <FavoriteStar item={item} favorite={actions.favorites.includes(item.id)} press={press} />
        </div>
        {large ? <p className="co-pick-description">{itemDescription(item)}</p> : null}
        <p className="co-reason">
          <span className="co-reason-label">{pickText('Why it’s here', 'Neden burada')}</span> {pickReason(item, authors, SITE_HOST)}
        </p>
        <UsageStats stats={item.stats} />
        <div className="co-pick-foot">
          <KindBadge item={item} />
          {typeof item.stars === 'number' ? <StarCount stars={item.stars} /> : null}
          <Button size="sm" variant={installed ? 'ghost' : 'secondary'} className="co-pick-open" onClick={() => actions.onOpen(item)}>
            {installed ? pickText('Installed', 'Kurulu') : pickText('Inspect', 'İncele')}
          </Button>
        </div>
      </div>
    </li>
  );
}

export function StaffPicksSection({ overview, actions, onBrowseAll }: { overview: Overview; actions: PickActions; onBrowseAll: () => void }) {
  const answer = useAnswer(RECOMMENDED_QUERY);
  const recommended = answer.page !== null && answer.page !== 'failed' ? answer.page.items : [];
  const picks = choosePicks(overview.featured, recommended);
  const pending = answer.page === null && picks.length < PICK_COUNT;
  return (
    <section id="collections-picks" className="co-section" aria-labelledby="co-picks-title" data-reveal="">
      <SectionHead
        id="co-picks-title"
        kicker={pickText('Chosen by hand', 'Elle seçildi')}
        title={pickText('Staff picks', 'Seçkiler')}
        lead={pickText('Three tools worth opening this week, one per publisher.', 'Bu hafta açmaya değer üç araç, her yayıncıdan bir tane.')}
        action={
          <Button variant="ghost" onClick={onBrowseAll}>
            {pickText('Browse everything', 'Tümüne göz at')}
          </Button>
        }
      />
      {pending ? (
        <div className="co-picks" aria-busy>
          <Skeleton shape="block" className="co-skeleton-pick" data-large="" />
          <Skeleton shape="block" className="co-skeleton-pick" />
          <Skeleton shape="block" className="co-skeleton-pick" />
        </div>
      ) : picks.length === 0 ? (
        <p className="co-empty">{pickText('No picks to show right now.', 'Şu an gösterilecek seçki yok.')}</p>
      ) : (
        <ul className="co-picks">
          {picks.map((item, index) => (
            <Pick key={item.id} item={item} large={index === 0} authors={overview.authors} actions={actions} />
          ))}
        </ul>
      )}
    </section>
  );
}
