// An install context for the gallery's tool dialog and page: the gallery's agents, ticked
// targets kept here, the cart, and installs that only note what they were asked to install.
import { useState } from 'react';
import type { Agent, Item } from '../../src/ipc/types';
import type { InstallContext } from '../../src/shell/workspace/install-context';

export interface GalleryInstallOptions {
  agents: readonly Agent[];
  native: boolean;
  installed?: readonly string[];
}

export function useGalleryInstall(item: Item, { agents, native, installed = [] }: GalleryInstallOptions): InstallContext & { asked: string[] } {
  const [targets, setTargets] = useState<string[]>([]);
  const [cart, setCart] = useState<string[]>([]);
  const [asked, setAsked] = useState<string[]>([]);
  return {
    item,
    agents,
    native,
    targets,
    setTargets,
    installedOn: (agentId) => installed.includes(agentId),
    jobOn: () => undefined,
    inCart: cart.includes(item.id),
    install: (agentIds) => setAsked((list) => [...list, ...agentIds.map((id) => `${item.id}→${id}`)]),
    toggleCart: () => setCart((list) => (list.includes(item.id) ? list.filter((id) => id !== item.id) : [...list, item.id])),
    manageAgents: () => setAsked((list) => [...list, 'agents']),
    openSource: () => setAsked((list) => [...list, `source:${item.id}`]),
    asked,
  };
}
