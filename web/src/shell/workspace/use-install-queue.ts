// The install cart and queue as the frame holds them: the cart with its shared agents and plan,
// the jobs run one at a time by the runner, the progress events merged into them, and the
// direct install of items into given agents.
import { useCallback, useEffect, useMemo, useState, useSyncExternalStore } from 'react';
import { desktopApi, isDesktop } from '../../ipc';
import { agentName } from '../../ipc/agents';
import type { Agent, InstalledRecord, Item } from '../../ipc/types';
import { pickText } from '../../i18n/text';
import {
  addToCart,
  createJobStore,
  createQueueRunner,
  enqueueJobs,
  mergeProgress,
  planCart,
  sharedSelection,
  type CartEntry,
  type CartPlan,
  type InstallJob,
} from './queue-model';
import { showToast } from '../toast-channel';

export interface InstallQueueInputs {
  agents: readonly Agent[];
  installed: readonly InstalledRecord[];
  preferredTarget: string;
  /** The install landed: the held overview takes the record (pending reads dropped). */
  installedRecord: (record: InstalledRecord) => void;
  refresh: () => Promise<unknown>;
  /** A job finished: the catalogue and the companion learn of it. */
  finished: () => void;
}

export interface InstallQueue {
  cart: readonly CartEntry[];
  jobs: readonly InstallJob[];
  commonAgents: readonly string[] | null;
  cartAgents: readonly string[];
  plan: CartPlan;
  setCommonAgents: (agents: readonly string[] | null) => void;
  toggleCart: (item: Item) => void;
  addItems: (items: readonly Item[]) => void;
  setEntryAgents: (itemId: string, agentIds: string[] | undefined) => void;
  removeEntry: (itemId: string) => void;
  submit: () => void;
  install: (items: readonly Item[], agentIds: readonly string[]) => void;
  changeJobs: (change: (jobs: readonly InstallJob[]) => readonly InstallJob[]) => void;
}


export function useInstallQueue(inputs: InstallQueueInputs): InstallQueue {
  const { agents, installed, preferredTarget } = inputs;
  const [cart, setCart] = useState<readonly CartEntry[]>([]);
  const [commonAgents, setCommonAgents] = useState<readonly string[] | null>(null);
  const [store] = useState(createJobStore);
  const jobs = useSyncExternalStore(store.subscribe, store.get, store.get);
  const [latest] = useState(() => ({ inputs }));
  latest.inputs = inputs;

  useEffect(() => {
    const runner = createQueueRunner({
      store,
      install: (itemId, agentId) => desktopApi.install(itemId, agentId),
      installed: (record) => latest.inputs.installedRecord(record),
      refresh: () => latest.inputs.refresh(),
      finished: () => latest.inputs.finished(),
      refreshFailed: (job) => {
        const agent = agentName(job.agentId);
        showToast(
          pickText(
            `${job.item.name} → ${agent} installed. Use the install queue to refresh details.`,
            `${job.item.name} → ${agent} kuruldu. Bilgileri kurulum kuyruğundan yenileyebilirsin.`,
          ),
          true,
        );
      },
    });
    runner.kick();
    return () => runner.dispose();
  }, [latest, store]);

  useEffect(() => {
    let stop: (() => void) | null = null;
    let stopped = false;
    void desktopApi
      .onProgress((progress) => store.update((current) => mergeProgress(current, progress)))
      .then((unsubscribe) => {
        if (stopped) unsubscribe();
        else stop = unsubscribe;
      });
    return () => {
      stopped = true;
      stop?.();
    };
  }, [store]);

  const cartAgents = useMemo(() => sharedSelection(commonAgents, preferredTarget, agents), [agents, commonAgents, preferredTarget]);
  const plan = useMemo(() => planCart(cart, { shared: cartAgents, agents, installed, jobs }), [agents, cart, cartAgents, installed, jobs]);

  const toggleCart = useCallback(
    (item: Item) => {
      if (cart.some((entry) => entry.item.id === item.id)) {
        setCart((current) => current.filter((entry) => entry.item.id !== item.id));
        showToast(pickText('Removed from the install queue.', 'Kurulum kuyruğundan çıkarıldı.'));
        return;
      }
      setCart((current) => addToCart(current, [item]));
      showToast(pickText('Added to the install queue.', 'Kurulum kuyruğuna eklendi.'));
    },
    [cart],
  );

  const addItems = useCallback((items: readonly Item[]) => setCart((current) => addToCart(current, items)), []);
  const setEntryAgents = useCallback((itemId: string, agentIds: string[] | undefined) => {
    setCart((current) =>
      current.map((entry) => {
        if (entry.item.id !== itemId) return entry;
        return agentIds === undefined ? { item: entry.item } : { item: entry.item, agentIds };
      }),
    );
  }, []);
  const removeEntry = useCallback((itemId: string) => setCart((current) => current.filter((entry) => entry.item.id !== itemId)), []);

  const submit = useCallback(() => {
    if (!isDesktop || !plan.ready) return;
    store.update((current) => enqueueJobs(current, plan.requests));
    setCart([]);
  }, [plan, store]);

  const install = useCallback(
    (items: readonly Item[], agentIds: readonly string[]) => {
      if (!isDesktop) {
        showToast(pickText('Open the desktop app to install.', 'Kurulum için masaüstü uygulamasını aç.'), true);
        return;
      }
      const entries = items.map((item) => ({ item }));
      const direct = planCart(entries, { shared: agentIds, agents, installed, jobs: store.get() });
      if (!direct.ready) {
        showToast(pickText('Choose an available agent to install.', 'Kuruluma uygun bir hedef ajan seç.'), true);
        return;
      }
      store.update((current) => enqueueJobs(current, direct.requests));
    },
    [agents, installed, store],
  );

  return {
    cart,
    jobs,
    commonAgents,
    cartAgents,
    plan,
    setCommonAgents,
    toggleCart,
    addItems,
    setEntryAgents,
    removeEntry,
    submit,
    install,
    changeJobs: store.update,
  };
}

