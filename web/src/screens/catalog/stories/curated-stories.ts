// The curated stories, in their table order, and the distinct catalogue ids they name.
import storyData from './stories.json';
import type { CuratedStory } from './story-types';

export const curatedStories: readonly CuratedStory[] = storyData as CuratedStory[];

/** Every id the curated stories name, each once, in order of first mention. */
export function curatedIds(stories: readonly CuratedStory[] = curatedStories): string[] {
  return [...new Set(stories.flatMap((story) => story.items))];
}
