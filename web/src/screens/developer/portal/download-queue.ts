// The page's downloads, one after another. The engine makes a download of a link only once the
// shell has answered for the link's navigation; a second link clicked before that replaces the
// first one's navigation, and the first file is lost without a word. So inside the desktop app
// the next link waits until the shell has taken the last download ("download-state" "started"),
// and never comes sooner than `DOWNLOAD_GAP_MS` after it. A file's address is given up once the
// shell has saved the file or failed; a failure, and a download that the shell never takes, is
// told to the file's caller. In a plain browser the links simply follow each other at the gap.
import { isDesktop, listen } from '../../../ipc';

export const DOWNLOAD_STATE_EVENT = 'download-state';
export const DOWNLOAD_GAP_MS = 250;
/** How long a clicked link may wait for the shell to take its download before it counts as lost. */
export const DOWNLOAD_TAKE_LIMIT_MS = 30_000;
/** Outside the desktop app nobody says when a download has read its file: its address is kept this long. */
export const BROWSER_KEEP_MS = 60_000;

export interface DownloadStateNews {
  url: string;
  state: 'started' | 'saved' | 'failed';
}

export interface DownloadFile {
  name: string;
  content: string;
  type: string;
}

export interface DownloadHost {
  /** Listens to the shell's news of the page's downloads; null outside the desktop app. */
  listen: ((heard: (news: DownloadStateNews) => void) => Promise<unknown>) | null;
  /** Clicks a download link of the file; answers the link's object address. */
  start(file: DownloadFile): string;
  revoke(url: string): void;
}

export interface DownloadQueue {
  /** Queues the files; `failed` hears the name of each one that was not saved. The answer drops those not started yet. */
  add(files: DownloadFile[], failed: (name: string) => void): () => void;
}

interface Job {
  file: DownloadFile;
  failed: (name: string) => void;
}

export function download_queue(host: DownloadHost): DownloadQueue {
  let waiting: Job[] = [];
  // Whether the shell's news reach the queue: unknown until the listener is in place.
  let told: boolean | null = host.listen ? null : false;
  let subscribing = false;
  let taking: { url: string; limit: ReturnType<typeof setTimeout> } | null = null;
  let gap: ReturnType<typeof setTimeout> | null = null;
  let lastStart = Number.NEGATIVE_INFINITY;
  const open = new Map<string, Job>();

  const taken = (url: string) => {
    if (taking?.url !== url) return;
    clearTimeout(taking.limit);
    taking = null;
    pump();
  };

  const ended = (url: string, saved: boolean) => {
    const job = open.get(url);
    if (!job) return;
    open.delete(url);
    host.revoke(url);
    if (!saved) job.failed(job.file.name);
    taken(url);
  };

  const heard = (news: DownloadStateNews) => {
    if (news.state === 'started') taken(news.url);
    else ended(news.url, news.state === 'saved');
  };

  function pump(): void {
    if (taking || gap !== null || waiting.length === 0) return;
    if (told === null) {
      if (subscribing || !host.listen) return;
      subscribing = true;
      void host
        .listen(heard)
        .then(
          () => {
            told = true;
          },
          () => {
            told = false;
          },
        )
        .finally(pump);
      return;
    }
    const wait = lastStart + DOWNLOAD_GAP_MS - Date.now();
    if (wait > 0) {
      gap = setTimeout(() => {
        gap = null;
        pump();
      }, wait);
      return;
    }
    const job = waiting.shift() as Job;
    lastStart = Date.now();
    const url = host.start(job.file);
    if (told) {
      open.set(url, job);
      taking = { url, limit: setTimeout(() => ended(url, false), DOWNLOAD_TAKE_LIMIT_MS) };
    } else {
      setTimeout(() => host.revoke(url), BROWSER_KEEP_MS);
    }
    pump();
  }

  return {
    add(files, failed) {
      const jobs = files.map((file) => ({ file, failed }));
      waiting.push(...jobs);
      pump();
      return () => {
        waiting = waiting.filter((job) => !jobs.includes(job));
      };
    },
  };
}

function click_download_link(file: DownloadFile): string {
  const url = URL.createObjectURL(new Blob([file.content], { type: file.type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = file.name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  return url;
}

let pageQueue: DownloadQueue | null = null;

/** The page's one queue of downloads. */
export function page_downloads(): DownloadQueue {
  pageQueue ??= download_queue({
    listen: isDesktop ? (heard) => listen<DownloadStateNews>(DOWNLOAD_STATE_EVENT, heard) : null,
    start: click_download_link,
    revoke: (url) => URL.revokeObjectURL(url),
  });
  return pageQueue;
}
