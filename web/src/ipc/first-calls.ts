// The part of the command-call layer that the page's first calls need, in a module that needs
// only the shell's own calls: whether the page runs inside the desktop shell, and the workspace
// overview read there. The page sends its first calls with it before the rest of the layer (the
// browser preview with its embedded catalogue among it) is set up.
import { invoke, isDesktop } from './shell-adapter';
import type { Overview } from './types';

export { isDesktop };

/** The overview read inside the desktop shell: the command itself. */
export function shellOverview(): Promise<Overview> {
  return invoke('overview', {});
}
