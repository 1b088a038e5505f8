// A story: a small shelf of tools with a kicker, a title and a blurb, either curated (kept as
// data in stories.json) or made on the fly from the overview and the catalogue.
import type { Item, LocalizedText, Query } from '../../../ipc/types';

/** The parts of a catalogue query that show a story's whole shelf. */
export type StoryQuery = Partial<Pick<Query, 'search' | 'kind' | 'category' | 'author' | 'tag' | 'sort'>>;

export type SceneName =
  | 'night-servers'
  | 'writing-desk'
  | 'security-desk'
  | 'starter-shelf'
  | 'workbench'
  | 'design-studio'
  | 'staff-picks'
  | 'star-chart';

export interface Story {
  id: string;
  kicker: LocalizedText;
  title: LocalizedText;
  blurb: LocalizedText;
  items: Item[];
  query?: StoryQuery;
  art: SceneName;
  action: 'get-all';
  source: 'evergreen' | 'auto';
}

/** A curated story as written in stories.json: the items are named by catalogue id. */
export interface CuratedStory {
  id: string;
  kicker: LocalizedText;
  title: LocalizedText;
  blurb: LocalizedText;
  query: StoryQuery;
  art: SceneName;
  items: string[];
}
