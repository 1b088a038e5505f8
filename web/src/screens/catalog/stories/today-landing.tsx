// The Today landing at the top of Browse: the day's first story as the hero, two tiles, three
// more stories, the most starred tools beside the fields to browse, and the cue down to the
// results. Skeletons in the same layout until the content is ready; nothing when there is
// neither a story nor a trending tool.
import { useRef, useState } from 'react';
import type { Item } from '../../../ipc/types';
import { categoryLabel } from '../../../catalog/labels';
import { formatCompact, formatNumber, pickText } from '../../../i18n';
import { Button, OutsideText, Skeleton } from '../../../ui';
import { OwnerAvatar } from '../cards';
import type { LandingProps, TabCount } from '../browse/landing-slot';
import { StoryScene } from './story-scene';
import { StorySheet } from './story-sheet';
import { storyMeta } from './story-meta';
import { getAllText, installableItems, localText, openText } from './story-text';
import type { Story } from './story-types';
import { useFold } from './use-fold';
import { useTodayStories } from './use-today-stories';
import './stories.css';

const FALLBACK_FIELDS = ['kod', 'ajan', 'icerik', 'veri', 'devops', 'guvenlik'];
const CHART_MIN = 3;

/** The fields to browse by: the overview's categories without the empty one and "diger". */
export function landingFields(categories: ReadonlyArray<[string, number]>, chartShown: boolean): string[] {
  const known = categories.map(([key]) => key).filter((key) => key !== '' && key !== 'diger');
  const fields = known.length < 3 ? FALLBACK_FIELDS : known;
  return fields.slice(0, chartShown ? 3 : 6);
}

/** "All 1,234 tools" / "Tüm araçlar (1.234)", or without a count. */
export function cueText(count: TabCount | null): string {
  if (count === null) return pickText('All tools', 'Tüm araçlar');
  const n = `${formatNumber(count.count)}${count.capped ? '+' : ''}`;
  return pickText(count.count === 1 && !count.capped ? `All ${n} tool` : `All ${n} tools`, `Tüm araçlar (${n})`);
}

function Tile({ story, onRead }: { story: Story; onRead: (story: Story, opener: HTMLElement) => void }) {
  return (
    <li className="ts-tile-item">
      <button type="button" className="ts-tile" data-story={story.id} onClick={(event) => onRead(story, event.currentTarget)}>
        <span className="ts-tile-scene">
          <StoryScene name={story.art} />
        </span>
        <span className="ts-kicker">{localText(story.kicker)}</span>
        <span className="ts-tile-title">{localText(story.title)}</span>
        <span className="ts-meta">{storyMeta(story.items)}</span>
      </button>
    </li>
  );
}

function Hero({ story, props, onRead }: { story: Story; props: LandingProps; onRead: (story: Story, opener: HTMLElement) => void }) {
  const installable = installableItems(story.items);
  const getAll = story.action === 'get-all' && props.onAddToQueue && installable.length > 1 ? props.onAddToQueue : null;
  const first = story.items[0];
  return (
    <article className="ts-hero" data-story={story.id} aria-labelledby="ts-hero-title">
      <div className="ts-hero-scene">
        <StoryScene name={story.art} />
      </div>
      <div className="ts-hero-text">
        <p className="ts-kicker">{localText(story.kicker)}</p>
        <h2 id="ts-hero-title" className="ts-hero-title">
          {localText(story.title)}
        </h2>
        <p className="ts-blurb">{localText(story.blurb)}</p>
        <p className="ts-meta">{storyMeta(story.items)}</p>
        <div className="ts-hero-actions">
          {getAll ? (
            <Button variant="primary" onClick={() => getAll(installable)}>
              {getAllText(installable.length)}
            </Button>
          ) : first ? (
            <Button variant="primary" onClick={() => props.onOpen(first)}>
              {openText(first.name)}
            </Button>
          ) : null}
          <Button variant="ink" onClick={(event) => onRead(story, event.currentTarget)}>
            {pickText('Read story', 'Hikâyeyi oku')}
          </Button>
        </div>
      </div>
    </article>
  );
}

function Shelf({ trending, props }: { trending: readonly Item[]; props: LandingProps }) {
  const chartShown = trending.length >= CHART_MIN;
  const fields = landingFields(props.overview?.categories ?? [], chartShown);
  return (
    <div className="ts-shelf">
      {chartShown ? (
        <section className="ts-shelf-block" aria-labelledby="ts-chart-title">
          <h3 id="ts-chart-title" className="ts-shelf-title">
            {pickText('Most starred right now', 'Şu an en çok yıldızlananlar')}
          </h3>
          <ol className="ts-chart">
            {trending.slice(0, 4).map((item, index) => (
              <li key={item.id}>
                <button type="button" className="ts-chart-row" data-item={item.id} onClick={() => props.onOpen(item)}>
                  <span className="ts-rank">{index + 1}</span>
                  <OwnerAvatar item={item} size={28} />
                  <span className="ts-chart-name">
                    <OutsideText text={item.name} />
                  </span>
                  <span className="ts-chart-meta">
                    {formatCompact(item.stars ?? 0)} · <OutsideText text={item.repo !== '' ? item.repo : item.author} />
                  </span>
                </button>
              </li>
            ))}
          </ol>
          <Button variant="ghost" size="sm" onClick={props.onTopCharts}>
            {pickText('See the chart', 'Listeyi gör')}
          </Button>
        </section>
      ) : null}
      <section className="ts-shelf-block" aria-labelledby="ts-fields-title">
        <h3 id="ts-fields-title" className="ts-shelf-title">
          {pickText('Browse by field', 'Alana göre göz at')}
        </h3>
        <ul className="ts-fields">
          {fields.map((key) => (
            <li key={key}>
              <Button size="sm" data-category={key} onClick={() => props.onQuery({ category: key })}>
                {categoryLabel(key)}
              </Button>
            </li>
          ))}
        </ul>
      </section>
    </div>
  );
}

function SkeletonTiles({ count, className }: { count: number; className: string }) {
  return (
    <ul className={className} aria-hidden>
      {Array.from({ length: count }, (_, key) => (
        <li key={key} className="ts-tile-item">
          <Skeleton shape="block" className="ts-skeleton-tile" />
        </li>
      ))}
    </ul>
  );
}

function Skeletons() {
  return (
    <>
      <div className="ts-hero" data-skeleton="">
        <Skeleton shape="block" className="ts-skeleton-hero" />
      </div>
      <SkeletonTiles count={2} className="ts-tiles" />
      <SkeletonTiles count={3} className="ts-tiles ts-more-tiles" />
      <div className="ts-shelf" aria-hidden>
        <Skeleton shape="block" className="ts-skeleton-shelf" />
        <Skeleton shape="block" className="ts-skeleton-shelf" />
      </div>
    </>
  );
}

export function TodayLanding(props: LandingProps) {
  const root = useRef<HTMLElement>(null);
  useFold(root);
  const { stories, trending, ready } = useTodayStories({ active: true, page: props.page.items, featured: props.overview?.featured ?? null });
  const [reading, setReading] = useState<Story | null>(null);
  if (ready && stories.length === 0 && trending.length === 0) return null;

  const read = (story: Story) => setReading(story);
  const [hero, ...rest] = stories;
  const tiles = rest.slice(0, 2);
  const more = rest.slice(2, 5);
  return (
    <section ref={root} className="ts-landing" aria-label={pickText('Today', 'Bugün')} aria-busy={!ready} data-ready={ready ? '' : undefined}>
      {!ready ? (
        <Skeletons />
      ) : (
        <>
          {hero ? <Hero story={hero} props={props} onRead={read} /> : null}
          {tiles.length > 0 ? (
            <ul className="ts-tiles">
              {tiles.map((story) => (
                <Tile key={story.id} story={story} onRead={read} />
              ))}
            </ul>
          ) : null}
          {more.length > 0 ? (
            <section className="ts-more" aria-labelledby="ts-more-title">
              <h3 id="ts-more-title" className="ts-shelf-title">
                {pickText('More stories', 'Diğer hikâyeler')}
              </h3>
              <ul className="ts-tiles ts-more-tiles">
                {more.map((story) => (
                  <Tile key={story.id} story={story} onRead={read} />
                ))}
              </ul>
            </section>
          ) : null}
          <Shelf trending={trending} props={props} />
        </>
      )}
      <div className="ts-cue-row">
        <Button variant="ghost" className="ts-cue" onClick={props.onShowResults}>
          {cueText(props.allTools)}
        </Button>
      </div>
      <StorySheet
        story={reading}
        onClose={() => setReading(null)}
        onOpen={props.onOpen}
        onShowShelf={(story) => {
          const { search, ...rest } = story.query ?? {};
          props.onQuery({ ...(search !== undefined ? { search } : {}), ...rest });
          requestAnimationFrame(props.onShowResults);
        }}
        {...(props.onAddToQueue ? { onAddToQueue: props.onAddToQueue } : {})}
        native={props.native}
        installOf={props.installOf}
        onInstall={props.onInstall}
        onViewQueue={props.onViewQueue}
      />
    </section>
  );
}
