// What the frame hands the Browse screen: its library query and actions, the workspace and the
// frame's own actions.
import type { Item } from '../../../ipc/types';
import type { Workspace } from '../../../shell/frame/use-workspace';
import type { LibraryQuery } from '../../../shell/workspace/use-library-query';

export interface LibraryActions extends LibraryQuery {
  checkedIds: readonly string[];
  setCheckedIds: (ids: readonly string[]) => void;
  /** The ticked items a bulk add would queue. */
  checked: readonly Item[];
  /** The plain first page: no search text, no filter. */
  showFeature: boolean;
  retry: () => void;
  clearFilters: () => void;
  /** Empties the search, sets the default query (favourites kept when asked), shows Browse, focuses the search. */
  resetAll: (keepFavorites: boolean) => void;
  addChecked: () => void;
  addToCart: (items: readonly Item[]) => void;
  jobProgress: (itemId: string) => number | null;
  /** Installs on the target agent, or asks for one. */
  installOne: (item: Item) => void;
  setTarget: (agentId: string) => void;
  setLayout: (layout: string) => void;
}

export interface BrowseProps {
  library: LibraryActions;
  workspace: Workspace;
  section: string | null;
  onSection: (section: string) => void;
  openItem: (item: Item) => void;
  /** The item open in the tool dialog, if any. */
  openedId?: string | null;
  scanning: boolean;
  onScan?: () => void;
  onSetup?: () => void;
}
