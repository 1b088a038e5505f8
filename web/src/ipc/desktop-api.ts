// Local command calls. Inside the desktop shell every method calls its command with exactly the
// argument keys shown and answers the command's result unchanged; a failed command rejects with
// its own error value (a text), passed on unchanged. In a plain browser the catalogue reads
// answer from the browser preview and the operations on agents, files or the window are absent.
import { pickText } from '../i18n/text';
import { safeHttpsUrl } from '../shell/links/safe-https-url';
import type { CommandAnswer, CommandArgumentList, CommandName } from './commands';
import { shellOverview } from './first-calls';
import { currentWindow, invoke, isDesktop, listen } from './shell-adapter';
import {
  invalidSourceLink,
  openInNewTab,
  previewFavorite,
  previewItem,
  previewOpenSource,
  previewOverview,
  previewPreferences,
  previewQuery,
  previewSource,
} from './preview';
import type { BenchmarkMarket, BenchmarkPage, BenchmarkQuery } from './benchmark-types';
import type { PublicCommentPage, PublicTopicPage } from './discussion-types';
import type { FindAgent, InspectResult, LookupOutcome, Need } from './find-types';
import { type Entry, type ReportSetup, type ReportsSummary, type SyncReport, emptyReportSetup, emptyReportsSummary } from './report-types';
import type {
  AgentHealth,
  CatalogPage,
  InstalledRecord,
  InstallProgress,
  Item,
  Overview,
  Preferences,
  Query,
  SourceAnswer,
  UpdateProgress,
} from './types';

export type WindowAction = 'close' | 'minimize' | 'maximize' | 'drag';
export type Unsubscribe = () => void;

/** The rejection of a desktop-only operation in the browser preview. */
function desktopOnly<T>(): Promise<T> {
  return Promise.reject(new Error(pickText('Available in the desktop app.', 'Masaüstü uygulamasında kullanılabilir.')));
}

function local<C extends CommandName>(command: C, ...args: CommandArgumentList<C>): Promise<CommandAnswer<C>> {
  return isDesktop ? invoke(command, ...args) : desktopOnly();
}

function subscribe<T>(event: string, listener: (payload: T) => void): Promise<Unsubscribe> {
  if (!isDesktop) return Promise.resolve(() => undefined);
  return listen<T>(event, listener);
}

/** An https address without user name or password, normalised; else the call rejects. */
function checkedDocumentAddress(url: string): string {
  const address = safeHttpsUrl(url);
  if (address === undefined) throw invalidSourceLink();
  return address;
}

export const desktopApi = {
  benchmark(query: BenchmarkQuery): Promise<BenchmarkPage> {
    return local('read_benchmark', { query });
  },
  benchmarkMarket(): Promise<BenchmarkMarket> {
    return local('benchmark_market');
  },
  community(query: unknown): Promise<PublicTopicPage> {
    return local('read_community', { query });
  },
  communityComments(topic?: string | null): Promise<PublicCommentPage> {
    return local('read_community_comments', { topic: topic ?? null });
  },
  source(
    id: string,
    section: string,
    path = '',
    revision = '',
    page = 1,
    refresh = false,
  ): Promise<SourceAnswer> {
    if (!isDesktop) return previewSource(id, section, path);
    return invoke('source_read', { id, section, path, revision, page, refresh });
  },
  async openDocument(url: string): Promise<void> {
    const address = checkedDocumentAddress(url);
    if (isDesktop) {
      await invoke('open_document_link', { url: address });
      return;
    }
    openInNewTab(address);
  },
  overview(): Promise<Overview> {
    return isDesktop ? shellOverview() : previewOverview();
  },
  query(query: Query): Promise<CatalogPage> {
    return isDesktop ? invoke('query_catalog', { query }) : previewQuery(query);
  },
  item(id: string): Promise<Item | null> {
    return isDesktop ? invoke('get_item', { id }) : previewItem(id);
  },
  resolveItem(item: Item): Promise<Item> {
    return isDesktop ? invoke('resolve_catalog_item', { id: item.id }) : Promise.resolve(item);
  },
  install(id: string, agentId: string): Promise<InstalledRecord> {
    return local('install_item', { id, agentId });
  },
  repairInstall(recordId: string): Promise<InstalledRecord> {
    return local('repair_install', { recordId });
  },
  remove(id: string): Promise<unknown> {
    return local('remove_item', { id });
  },
  /** The health of every known agent; the browser preview has none to check. */
  agentHealth(): Promise<AgentHealth[]> {
    return isDesktop ? invoke('agent_health') : Promise.resolve([]);
  },
  setEnabled(id: string, enabled: boolean): Promise<InstalledRecord> {
    return local('set_install_enabled', { id, enabled });
  },
  favorite(id: string): Promise<string[]> {
    return isDesktop ? invoke('toggle_favorite', { id }) : previewFavorite(id);
  },
  addFavorites(ids: string[]): Promise<string[]> {
    return local('add_favorites', { ids });
  },
  preferences(preferences: Preferences): Promise<Preferences> {
    return isDesktop ? invoke('save_preferences', { preferences }) : previewPreferences(preferences);
  },
  openSource(id: string): Promise<void> {
    return isDesktop ? invoke('open_source', { id }) : previewOpenSource(id);
  },
  /** Where the report skill stands in each detected agent; the preview has no agents. */
  reportSetup(): Promise<ReportSetup> {
    return isDesktop ? invoke('report_setup') : Promise.resolve(emptyReportSetup());
  },
  setReportCollect(enabled: boolean): Promise<ReportSetup> {
    return local('set_report_collect', { enabled });
  },
  setReportAgent(agentId: string, enabled: boolean): Promise<ReportSetup> {
    return local('set_report_agent', { agentId, enabled });
  },
  /** The local report figures; the preview has none. */
  reportsSummary(): Promise<ReportsSummary> {
    return isDesktop ? invoke('reports_summary') : Promise.resolve(emptyReportsSummary());
  },
  /** The newest outbox entries, at most `limit`; the preview has none. */
  reportsList(limit: number): Promise<Entry[]> {
    return isDesktop ? invoke('reports_list', { limit }) : Promise.resolve([]);
  },
  /** Sends the due reports to the site. */
  reportsSync(): Promise<SyncReport> {
    return local('reports_sync');
  },
  /** Stores the sharing switch and answers the stored value; the preview never shares. */
  setReportUpload(enabled: boolean): Promise<boolean> {
    return isDesktop ? invoke('set_report_upload', { enabled }) : Promise.resolve(false);
  },
  openFolder(id: string): Promise<void> {
    return local('open_folder', { id });
  },
  onProgress(listener: (progress: InstallProgress) => void): Promise<Unsubscribe> {
    return subscribe('install-progress', listener);
  },
  /** The agents Find Skill can ask about a project, probed afresh on every call. */
  findAgents(): Promise<FindAgent[]> {
    return local('find_agents');
  },
  /** The folder chosen in the system's folder picker; null when the user cancelled. */
  findPickFolder(): Promise<string | null> {
    return local('find_pick_folder');
  },
  /** The needs of a project, named by an agent (its id) or by a scan of its manifests (null). */
  findInspect(folder: string, agent: string | null, resume: boolean, useSkill: boolean): Promise<InspectResult> {
    return local('find_inspect', { folder, agent, resume, useSkill });
  },
  /** The site's suggestions for the needs; only each need's term and type leave the program. */
  findLookup(folder: string, agent: string | null, needs: readonly Need[]): Promise<LookupOutcome> {
    return local('find_lookup', { folder, agent, needs: needs.map(({ q, type }) => ({ q, type })) });
  },
  async window(action: WindowAction | string): Promise<void> {
    if (!isDesktop) return;
    switch (action) {
      case 'close':
        return currentWindow.close();
      case 'minimize':
        return currentWindow.minimize();
      case 'maximize':
        await invoke('window_toggle_maximize', {});
        return;
      case 'drag':
        return currentWindow.startDragging();
      default:
        return;
    }
  },
  appUpdate: {
    info(): Promise<unknown> {
      return local('app_update_info');
    },
    check(): Promise<unknown> {
      return local('app_update_check');
    },
    download(): Promise<unknown> {
      return local('app_update_download');
    },
    install(): Promise<unknown> {
      return local('app_update_install');
    },
    setAuto(enabled: boolean): Promise<unknown> {
      return local('app_update_set_auto', { enabled });
    },
    onProgress(listener: (progress: UpdateProgress) => void): Promise<Unsubscribe> {
      return subscribe('app-update-progress', listener);
    },
  },
};

export type DesktopApi = typeof desktopApi;
