// What a suggestion's install button offers, from the suggestion, its catalogue item and the
// agent it would install into.
import { hasRecipe, isSetupItem } from '../../catalog/item-rules';
import type { Agent, Item, Suggestion } from '../../ipc';

export type InstallChoice = 'installed' | 'view' | 'setup' | 'install';

export interface InstallFacts {
  agent: Agent | null;
  installed: (item: Item, agentId: string) => boolean;
  /** The status of the queue's job for the item and agent; "done" once finished. */
  status: (item: Item, agentId: string) => string | null | undefined;
}

/** The card's install button, or null when the card offers none (only "Open on site"). */
export function installChoice(suggestion: Suggestion, { agent, installed, status }: InstallFacts): InstallChoice | null {
  const item = suggestion.item ?? null;
  if (suggestion.price != null || suggestion.source === 'product' || item === null) return null;
  const setup = isSetupItem(item);
  const withAgent = agent !== null && ((suggestion.setup?.length ?? 0) > 0 || hasRecipe(item));
  if (!setup && !withAgent) return null;
  if (agent !== null && installed(item, agent.id)) return 'installed';
  const job = agent !== null ? status(item, agent.id) : null;
  if (job != null && job !== 'done') return 'view';
  return setup ? 'setup' : 'install';
}
