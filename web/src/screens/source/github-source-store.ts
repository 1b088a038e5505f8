// The state of the GitHub view and its reads. The overview is read first; its revision is then
// carried by every section read. Each section read is one numbered round: an answer whose round
// is no longer the newest is dropped, so a fast change of section or folder never shows an older
// answer. Nothing is read again on its own; refreshes are counted and a round reads with
// `refresh` only when the count grew since the round before.
import type { SourceAnswer } from '../../ipc';
import { type DocumentChoice, pickDocument } from './document-choice';
import { parentFolder } from './listing-order';
import type { SourceSection } from './source-links';
import { ObservableState } from './observable-state';
import {
  type FilePreview,
  type ListingEntry,
  type RepositoryOverview,
  type SourceReader,
  failureText,
  readHistory,
  readListing,
  readOverview,
  readPreview,
} from './source-data';

export interface GitHubSourceState {
  section: SourceSection;
  meta: SourceAnswer | null;
  overview: RepositoryOverview | null;
  metaError: string;
  metaRefresh: number;
  contentRefresh: number;
  folder: string;
  openFile: string;
  document: DocumentChoice;
  page: number;
  entries: ListingEntry[];
  file: FilePreview | null;
  history: Record<string, unknown>[];
  contentError: string;
  busy: boolean;
  last: SourceAnswer | null;
  missingDocument: DocumentChoice | null;
}

type ContentState = Pick<GitHubSourceState, 'contentError' | 'file' | 'entries' | 'history' | 'last' | 'missingDocument'>;

const NO_CONTENT: ContentState = {
  contentError: '',
  file: null,
  entries: [],
  history: [],
  last: null,
  missingDocument: null,
};

/** What the refresh button reads again: the overview while it is missing or in "source", else the section. */
export function refreshTarget(metaPresent: boolean, section: string): 'meta' | 'content' {
  return !metaPresent || section === 'source' ? 'meta' : 'content';
}

export class GitHubSourceStore extends ObservableState<GitHubSourceState> {
  private metaRound = 0;
  private contentRound = 0;
  private readContentRefresh = 0;
  private started = false;

  constructor(
    private readonly id: string,
    private readonly read: SourceReader,
    section: SourceSection,
  ) {
    super({
      section,
      meta: null,
      overview: null,
      metaError: '',
      metaRefresh: 0,
      contentRefresh: 0,
      folder: '',
      openFile: '',
      document: 'auto',
      page: 1,
      ...NO_CONTENT,
      busy: false,
    });
  }

  private set(change: Partial<GitHubSourceState>): void {
    this.replace({ ...this.state, ...change });
  }

  /** Starts the view with the overview read; opening again after a close goes on where it was. */
  open(): void {
    this.closed = false;
    if (this.started) return;
    this.started = true;
    this.readOverview();
  }

  /** The screen closed: answers that arrive while it is closed count for nothing. */
  close(): void {
    this.closed = true;
  }

  private readOverview(): void {
    const round = ++this.metaRound;
    // A content round still on its way belongs to the old overview.
    this.contentRound += 1;
    const refresh = this.state.metaRefresh > 0;
    this.set({ meta: null, overview: null, metaError: '', busy: false });
    this.read(this.id, 'overview', '', '', 1, refresh).then(
      (answer) => {
        if (round !== this.metaRound) return;
        const overview = readOverview(answer.data);
        this.set({ meta: answer, overview, folder: overview.root });
        this.readContent();
      },
      (failure: unknown) => {
        if (round !== this.metaRound) return;
        this.set({ metaError: failureText(failure) });
      },
    );
  }

  private readContent(): void {
    const { overview, section } = this.state;
    if (this.closed || overview === null || section === 'source') return;
    const refresh = this.state.contentRefresh !== this.readContentRefresh;
    this.readContentRefresh = this.state.contentRefresh;
    const round = ++this.contentRound;
    this.set({ ...NO_CONTENT, busy: true });
    const mine = () => round === this.contentRound;
    const fail = (failure: unknown) => {
      if (mine()) this.set({ contentError: failureText(failure), busy: false });
    };
    const { revision, root } = overview;
    const { page, document, folder, openFile } = this.state;
    const read = (name: string, path: string) => this.read(this.id, name, path, revision, page, refresh);
    const showFile = (answer: SourceAnswer) => {
      if (mine()) this.set({ file: readPreview(answer.data), last: answer, busy: false });
    };

    switch (section) {
      case 'overview':
        if (document === 'repo') {
          read('repo-readme', '').then(showFile, fail);
          return;
        }
        read('files', root).then((listing) => {
          if (!mine()) return;
          const entries = readListing(listing.data);
          const chosen = pickDocument(entries, document);
          if (chosen === null) {
            this.set({ entries, missingDocument: document, last: listing, busy: false });
            return;
          }
          this.set({ entries });
          return read('file', chosen.path).then(showFile);
        }).catch(fail);
        return;
      case 'files':
        if (openFile !== '') {
          read('file', openFile).then(showFile, fail);
          return;
        }
        read('files', folder === '' ? root : folder).then((answer) => {
          if (mine()) this.set({ entries: readListing(answer.data), last: answer, busy: false });
        }, fail);
        return;
      default:
        read(section, '').then((answer) => {
          if (mine()) this.set({ history: readHistory(answer.data), last: answer, busy: false });
        }, fail);
    }
  }

  /** The tool page chose another section: back to the root folder, no open file, page 1. */
  setSection(section: SourceSection): void {
    if (section === this.state.section) return;
    this.contentRound += 1;
    const present = this.state.overview !== null;
    this.set({
      section,
      page: 1,
      openFile: '',
      folder: this.state.overview?.root ?? '',
      ...NO_CONTENT,
      busy: present && section !== 'source',
    });
    this.readContent();
  }

  openFolder(path: string): void {
    this.set({ folder: path, openFile: '' });
    this.readContent();
  }

  openFileAt(path: string): void {
    this.set({ openFile: path });
    this.readContent();
  }

  closeFile(): void {
    this.set({ openFile: '' });
    this.readContent();
  }

  goToRoot(): void {
    this.set({ folder: this.state.overview?.root ?? '', openFile: '' });
    this.readContent();
  }

  /** "Back to folder" with a file open, else one folder up (never above the root). */
  goUp(): void {
    if (this.state.openFile !== '') {
      this.closeFile();
      return;
    }
    const root = this.state.overview?.root ?? '';
    this.openFolder(parentFolder(this.state.folder === '' ? root : this.state.folder, root));
  }

  setDocument(document: DocumentChoice): void {
    this.set({ document });
    this.readContent();
  }

  setPage(page: number): void {
    this.set({ page: Math.max(1, page) });
    this.readContent();
  }

  refresh(): void {
    if (refreshTarget(this.state.overview !== null, this.state.section) === 'meta') {
      this.set({ metaRefresh: this.state.metaRefresh + 1 });
      this.readOverview();
      return;
    }
    this.set({ contentRefresh: this.state.contentRefresh + 1 });
    this.readContent();
  }
}
