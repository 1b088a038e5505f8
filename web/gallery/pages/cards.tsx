// Item cards on a grid and as list rows, with the quick peek: the items of the catalogue fixture
// in their states (a running install, a queued one, installed, favourite, ticked, ranked). The
// peek reads through the desktop shell when the page runs inside a fake desktop, else through
// the browser preview.
import { useState } from 'react';
import { useLanguage } from '../../src/i18n';
import type { Item } from '../../src/ipc';
import { type CardJob, CardSkeletons, ItemCard, type ItemCardProps, ItemListHeader, ItemRow } from '../../src/screens/catalog/cards';
import { CARD_ITEMS } from '../fixtures/catalog';
import type { GalleryPage } from '../page';

const JOBS: Readonly<Record<string, { job: CardJob; progress: number | null }>> = {
  [CARD_ITEMS[1]?.id ?? '']: { job: 'running', progress: 42 },
  [CARD_ITEMS[2]?.id ?? '']: { job: 'waiting', progress: null },
};

function CardsPage() {
  useLanguage();
  const [favorites, setFavorites] = useState<string[]>([CARD_ITEMS[0]?.id ?? '']);
  const [ticked, setTicked] = useState<string[]>([]);
  const [peeked, setPeeked] = useState<{ id: string; list: string } | null>(null);
  const [opened, setOpened] = useState<string | null>(null);
  const [log, setLog] = useState<string[]>([]);
  const note = (entry: string) => setLog((list) => [...list, entry]);
  const propsFor = (item: Item, list: string, rank?: number): ItemCardProps => ({
    item,
    rank,
    favorite: favorites.includes(item.id),
    installed: item.id === CARD_ITEMS[3]?.id,
    targetId: 'claude',
    job: JOBS[item.id]?.job ?? null,
    progress: JOBS[item.id]?.progress ?? null,
    canInstall: true,
    ticked: ticked.includes(item.id),
    opened: opened === item.id,
    peeked: peeked?.id === item.id && peeked.list === list,
    onOpen: (shown) => {
      setOpened(shown.id);
      note(`open:${shown.id}`);
    },
    onFavorite: (shown) => setFavorites((list) => (list.includes(shown.id) ? list.filter((id) => id !== shown.id) : [...list, shown.id])),
    onInstall: (shown) => note(`install:${shown.id}`),
    onViewQueue: () => note('queue'),
    onTick: (shown) => setTicked((list) => (list.includes(shown.id) ? list.filter((id) => id !== shown.id) : [...list, shown.id])),
    onPeek: (shown) => setPeeked({ id: shown.id, list }),
    onPeekClose: () => setPeeked(null),
  });
  return (
    <div className="gl-cards">
      <section aria-label="Grid">
        <div className="gl-card-grid" role="list">
          {CARD_ITEMS.map((item) => (
            <ItemCard key={item.id} {...propsFor(item, 'grid')} />
          ))}
        </div>
      </section>
      <section aria-label="List">
        <ItemListHeader ranked />
        <div className="gl-card-list" role="list">
          {CARD_ITEMS.map((item, index) => (
            <ItemRow key={item.id} {...propsFor(item, 'list', index + 1)} />
          ))}
        </div>
      </section>
      <section aria-label="Loading">
        <CardSkeletons layout="grid" />
      </section>
      <output className="gl-cards-log" data-log={log.join(' ')}>
        {log.at(-1) ?? ''}
      </output>
    </div>
  );
}

export const page: GalleryPage = {
  id: 'cards',
  title: 'Cards',
  order: 45,
  render: () => <CardsPage />,
};
