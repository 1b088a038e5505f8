// The Today landing's place on the Browse screen: what the screen hands a landing, and the
// landing it shows: the Today stories.
import type { ComponentType } from 'react';
import type { CatalogPage, Item, Overview, Query } from '../../../ipc/types';
import type { ItemInstallState } from '../../../shell/workspace/install-context';
import { TodayLanding as StoriesLanding } from '../stories/today-landing';

/** The sub-views of Browse, in the order of the frame's sub-tabs. */
export type BrowseSubView = 'today' | 'top' | 'favorites';

/** A type tab's count: a number, capped when the catalogue only knows a lower bound. */
export interface TabCount {
  count: number;
  capped: boolean;
}

/** A part of the query a landing asks for; its `search`, when given, becomes the search text. */
export type LandingQuery = Partial<Query>;

/** How one item stands for installing on the target agent, for a landing's install buttons. */
export type LandingItemInstall = ItemInstallState;

export interface LandingProps {
  /** The last overview read (featured items, categories); null before the first read. */
  overview: Overview | null;
  /** The query in force and the page on screen. */
  query: Query;
  page: CatalogPage;
  subView: BrowseSubView;
  /** The count of the "All tools" tab; null when the tab shows none. */
  allTools: TabCount | null;
  /** Applies a landing's query: its search goes to the search text, the rest merges with page 0. */
  onQuery: (partial: LandingQuery) => void;
  /** Switches Browse to the top charts. */
  onTopCharts: () => void;
  /** Scrolls the results into view. */
  onShowResults: () => void;
  /** Opens an item in the tool dialog. */
  onOpen: (item: Item) => void;
  /** Adds items to the install queue's list and opens the queue; absent where no queue is offered. */
  onAddToQueue?: (items: readonly Item[]) => void;
  /** Installs are possible here (the desktop app, not a plain browser). */
  native: boolean;
  /** The install standing of an item on the target agent. */
  installOf: (item: Item) => LandingItemInstall;
  /** Installs an item on the target agent, or asks for one. */
  onInstall: (item: Item) => void;
  /** Opens the install queue. */
  onViewQueue: () => void;
}

/** The landing Browse shows above its results on the plain first page of Today. */
export const TodayLanding: ComponentType<LandingProps> = StoriesLanding;
