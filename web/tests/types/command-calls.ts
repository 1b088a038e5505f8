// Type-level checks of the command-call layer, run by `tsc -p tsconfig.test.json` (never
// executed): a command name or an argument key that the program's table lacks is refused, and
// so is an answer type for a name the table lacks.
import type { AnswersOf, CommandAnswer } from '../../src/ipc/commands';
import { invoke } from '../../src/ipc/shell-adapter';
import { siteCall } from '../../src/ipc/site-call';
import type { CatalogPage, Query } from '../../src/ipc/types';

declare const query: Query;

export function refusedCalls(): void {
  // @ts-expect-error: no command of that name in the table
  void invoke('query_catalogue', { query });
  // @ts-expect-error: `search` is not an argument key of query_catalog
  void invoke('query_catalog', { query, search: 'pdf' });
  // @ts-expect-error: every key of the command is sent (an absent value as null)
  void invoke('install_item', { id: 'x' });
  // @ts-expect-error: a command without keys takes no argument keys
  void invoke('overview', { id: 'x' });
  // @ts-expect-error: no site command of that name in the table
  void siteCall('site_vote_cast', { kind: 'topic', id: 't' });
  // @ts-expect-error: `weight` is not an argument key of site_vote
  void siteCall('site_vote', { kind: 'topic', id: 't', weight: 2 });
  // @ts-expect-error: a local command does not go through the site wrapper
  void siteCall('get_item', { id: 'x' });
}

// @ts-expect-error: an answer type for a name the table lacks
export type MisnamedAnswers = AnswersOf<{ query_catalogue: CatalogPage }>;

export function acceptedCalls(): Promise<unknown>[] {
  const page: Promise<CatalogPage> = invoke('query_catalog', { query });
  const unread: Promise<unknown> = invoke('agent_health');
  const vote: Promise<CommandAnswer<'site_vote'>> = siteCall('site_vote', { kind: 'topic', id: 't' });
  return [page, unread, vote, siteCall('site_session'), invoke('site_flow_close')];
}
