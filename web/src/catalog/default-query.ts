// The catalogue query the interface starts from: every filter off, the Recommended order.
import type { Query } from '../ipc/types';

export const DEFAULT_QUERY: Query = {
  search: '',
  kind: 'all',
  category: '',
  author: '',
  tag: '',
  onlyReady: false,
  favoritesOnly: false,
  sort: 'recommended',
  page: 0,
  pageSize: 40,
};
