// The lead story of the storefront: hero with its scene, the way into the story and the first
// four of its tools beside it.
import type { Item, Overview } from '../../../ipc/types';
import { publisherOf } from '../../../catalog/item-rules';
import { moreToolsText } from '../../../catalog/market-text';
import { pickText } from '../../../i18n';
import { Avatar, Button, OutsideText, Skeleton } from '../../../ui';
import { KindBadge } from '../cards';
import { StoryScene } from '../stories/story-scene';
import { toolsMeta } from '../stories/story-meta';
import { localText, openText } from '../stories/story-text';
import type { Story } from '../stories/story-types';
import { useTodayStories } from '../stories/use-today-stories';
import { chooseLead } from './lead-story';

const NO_PAGE: readonly Item[] = [];
const LISTED = 4;

export interface LeadActions {
  onOpen: (item: Item) => void;
  onReadStory: (story: Story) => void;
}

function Lead({ story, actions }: { story: Story; actions: LeadActions }) {
  const first = story.items[0];
  const more = story.items.length - LISTED;
  return (
    <section className="co-lead-story" aria-labelledby="co-lead-title" data-story={story.id}>
      <div className="co-lead-hero">
        <div className="co-lead-scene">
          <StoryScene name={story.art} />
        </div>
        <div className="co-lead-text">
          <p className="ts-kicker">{localText(story.kicker)}</p>
          <h2 id="co-lead-title" className="ts-hero-title">
            {localText(story.title)}
          </h2>
          <p className="co-lead-blurb">{localText(story.blurb)}</p>
          <p className="co-lead-meta">{toolsMeta(story.items)}</p>
          <div>
            {story.query ? (
              <Button variant="primary" onClick={() => actions.onReadStory(story)}>
                {pickText('Read the story', 'Hikâyeyi oku')}
              </Button>
            ) : first ? (
              <Button variant="primary" onClick={() => actions.onOpen(first)}>
                {openText(first.name)}
              </Button>
            ) : null}
          </div>
        </div>
      </div>
      <div className="co-lead-list">
        <h3 className="co-lead-list-title">{pickText('In this story', 'Bu hikâyede')}</h3>
        <ul>
          {story.items.slice(0, LISTED).map((item) => {
            const { owner, repository } = publisherOf(item);
            return (
              <li key={item.id}>
                <button type="button" className="ts-chart-row co-lead-item" data-item={item.id} onClick={() => actions.onOpen(item)}>
                  <Avatar owner={owner} size={28} remote={false} className="co-avatar" />
                  <span className="co-lead-item-names">
                    <span className="co-lead-item-name">
                      <OutsideText text={item.name} />
                    </span>
                    <span className="co-lead-item-owner">
                      <OutsideText text={`${owner}/${repository}`} />
                    </span>
                  </span>
                  <KindBadge item={item} />
                </button>
              </li>
            );
          })}
        </ul>
        {more > 0 ? <p className="co-lead-more">{moreToolsText(more)}</p> : null}
      </div>
    </section>
  );
}

export function LeadStorySection({ overview, actions }: { overview: Overview; actions: LeadActions }) {
  const { stories, ready } = useTodayStories({ active: true, page: NO_PAGE, featured: overview.featured });
  if (!ready) {
    return (
      <div className="co-lead-story" aria-busy data-skeleton="">
        <Skeleton shape="block" className="co-skeleton-lead" />
        <Skeleton shape="block" className="co-skeleton-lead" />
      </div>
    );
  }
  const lead = chooseLead(stories);
  return lead ? <Lead story={lead} actions={actions} /> : null;
}
