// The lead story of Collections: the first curated story that does not lead the list, else the
// first curated one, else the first story.
import type { Story } from '../stories/story-types';

export function chooseLead(stories: readonly Story[]): Story | null {
  const first = stories[0];
  const curated = stories.filter((story) => story.source !== 'auto');
  return curated.find((story) => story !== first) ?? curated[0] ?? first ?? null;
}
