// The folder browser: the path bar from the skill's root folder to the open file, and the
// listing of one folder, folders first.
import { CornerLeftUp, File, FileText, Folder } from 'lucide-react';
import { pickText } from '../../i18n';
import { Button, EmptyState, OutsideText } from '../../ui';
import { isMarkdownPath } from './document-choice';
import { sizeText } from './display';
import { baseName, orderListing, relativeToRoot } from './listing-order';
import type { ListingEntry } from './source-data';

export function rootLabel(root: string): string {
  return root === '' ? pickText('Repository root', 'Depo kökü') : baseName(root);
}

export interface PathBarProps {
  root: string;
  folder: string;
  openFile: string;
  onRoot: () => void;
  onUp: () => void;
}

export function PathBar({ root, folder, openFile, onRoot, onUp }: PathBarProps) {
  const inside = relativeToRoot(folder === '' ? root : folder, root);
  const atRoot = inside === '' && openFile === '';
  return (
    <nav className="sv-path" aria-label={pickText('Path', 'Yol')}>
      <Button size="sm" variant="ghost" className="sv-path-root" onClick={onRoot}>
        <OutsideText text={rootLabel(root)} />
      </Button>
      {inside !== '' ? (
        <span className="sv-path-part">
          / <OutsideText text={inside} />
        </span>
      ) : null}
      {openFile !== '' ? (
        <span className="sv-path-part sv-path-file">
          / <OutsideText text={baseName(openFile)} />
        </span>
      ) : null}
      {!atRoot ? (
        <Button size="sm" variant="secondary" className="sv-path-up" leadingIcon={<CornerLeftUp size={14} aria-hidden />} onClick={onUp}>
          {openFile !== '' ? pickText('Back to folder', 'Klasöre dön') : pickText('Parent folder', 'Üst klasör')}
        </Button>
      ) : null}
    </nav>
  );
}

export interface FileListingProps {
  entries: readonly ListingEntry[];
  onFolder: (path: string) => void;
  onFile: (path: string) => void;
}

function EntryIcon({ entry }: { entry: ListingEntry }) {
  if (entry.type === 'dir') return <Folder size={16} aria-hidden />;
  return isMarkdownPath(entry.name) ? <FileText size={16} aria-hidden /> : <File size={16} aria-hidden />;
}

export function FileListing({ entries, onFolder, onFile }: FileListingProps) {
  if (entries.length === 0) {
    return (
      <EmptyState
        title={pickText('This folder is empty.', 'Bu klasör boş.')}
        body={pickText('There are no files to show here.', 'Burada gösterilecek dosya yok.')}
      />
    );
  }
  return (
    <ul className="sv-listing">
      {orderListing(entries).map((entry) => (
        <li key={entry.path}>
          <button
            type="button"
            className="sv-listing-row"
            data-type={entry.type}
            onClick={() => (entry.type === 'dir' ? onFolder(entry.path) : onFile(entry.path))}
          >
            <EntryIcon entry={entry} />
            <OutsideText className="sv-listing-name" text={entry.name} />
            <span className="sv-listing-size">{entry.type === 'dir' ? pickText('Folder', 'Klasör') : sizeText(entry.size)}</span>
          </button>
        </li>
      ))}
    </ul>
  );
}
