// The Collections storefront in the frame's Collections slot: the head with its search, the lead
// story of the day, the staff picks, the top charts and the marketplace's bundles and plans
// (their bodies from the slots, handed the item opener, the install queue, the sign-in and the
// jump to the plans).
// Opening Browse goes through the frame: the query and search text are set, the sub-view is
// chosen where the request asks for one, then the frame navigates.
import { useRef } from 'react';
import type { Item, Overview } from '../../../ipc/types';
import { useLanguage } from '../../../i18n';
import type { ScreenSlotProps } from '../../../shell/frame/slot-contract';
import type { Workspace } from '../../../shell/frame/use-workspace';
import type { LibraryActions } from '../browse/browse-props';
import { type BrowseRequest, browseRequest } from './browse-request';
import { CollectionsHead } from './collections-head';
import { LeadStorySection } from './lead-story-section';
import { BundlesSection, PlansSection } from './market-sections';
import { StaffPicksSection } from './staff-picks-section';
import { TopChartsSection } from './top-charts-section';
import { useReveal } from './use-reveal';
import '../stories/stories.css';
import './collections.css';

interface CollectionsProps {
  overview: Overview | null;
  workspace: Workspace;
  library: LibraryActions;
  navigate: (name: string) => void;
  openItem: (item: Item) => void;
  /** Chooses Browse's sub-view. */
  onBrowseSection: (section: string) => void;
  /** Scrolls to the plans and focuses their title. */
  openPlans?: () => void;
  requestSignIn?: (reason?: string) => Promise<boolean>;
}

export function CollectionsScreen(handed: ScreenSlotProps) {
  const { overview, workspace, library, navigate, openItem, onBrowseSection, openPlans, requestSignIn } = handed as unknown as CollectionsProps;
  useLanguage();
  const root = useRef<HTMLElement>(null);
  useReveal(root);
  if (!overview) return null;

  const openBrowse = ({ query, searchText, section }: BrowseRequest) => {
    library.setSearchText(searchText);
    library.setQuery(query);
    if (section !== null) onBrowseSection(section);
    navigate('library');
  };
  const onPublisher = (author: string) => openBrowse(browseRequest({ author }, false));
  const onSignIn = requestSignIn ? () => void requestSignIn() : undefined;
  return (
    <section ref={root} className="co-screen dk-page" aria-labelledby="co-title">
      <CollectionsHead total={overview.total} onSearch={(search) => openBrowse(browseRequest({ search }, false))} />
      <LeadStorySection overview={overview} actions={{ onOpen: openItem, onReadStory: (story) => openBrowse(browseRequest(story.query ?? {}, true)) }} />
      <StaffPicksSection
        overview={overview}
        actions={{
          onOpen: openItem,
          onPublisher,
          onFavorite: (item) => workspace.favorites.toggle(item.id),
          favorites: overview.favorites,
          installed: overview.installed,
        }}
        onBrowseAll={() => openBrowse(browseRequest({}, true))}
      />
      <TopChartsSection actions={{ onOpen: openItem, onPublisher, onFullChart: (kind) => openBrowse(browseRequest({ kind, sort: 'stars' }, false)) }} />
      <BundlesSection
        onOpen={openItem}
        onQueue={(items) => library.addToCart(items)}
        onSignIn={onSignIn}
        onGetCredits={() => openPlans?.()}
      />
      <PlansSection onSignIn={onSignIn} />
    </section>
  );
}
