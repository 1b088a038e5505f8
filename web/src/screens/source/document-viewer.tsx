// One file of the repository: a bar with its path, size, close action and GitHub link, then its
// text. Markdown goes through the document renderer (no raw HTML, no pictures, checked links
// resolved against the file's page); every other file is preformatted text.
import { X } from 'lucide-react';
import { pickText } from '../../i18n';
import { DocumentText } from '../../shell/document';
import { DocumentLink } from '../../shell/links';
import { Button, OutsideText } from '../../ui';
import { isMarkdownPath } from './document-choice';
import { sizeText } from './display';
import type { FilePreview } from './source-data';
import { documentBase } from './source-links';

export interface DocumentViewerProps {
  preview: FilePreview;
  repo: string;
  revision: string;
  onClose?: () => void;
}

export function DocumentViewer({ preview, repo, revision, onClose }: DocumentViewerProps) {
  const size = typeof preview.size === 'number' && preview.size > 0 ? sizeText(preview.size) : null;
  return (
    <div className="sv-viewer">
      <div className="sv-viewer-bar">
        <code className="sv-viewer-path">
          <OutsideText text={preview.path} />
        </code>
        {size !== null ? <span className="sv-viewer-size">{size}</span> : null}
        <span className="sv-viewer-actions">
          {onClose ? (
            <Button size="sm" variant="ghost" leadingIcon={<X size={14} aria-hidden />} onClick={onClose}>
              {pickText('Close file', 'Dosyayı kapat')}
            </Button>
          ) : null}
          {preview.url !== null ? (
            <DocumentLink className="sv-link" href={preview.url} content={pickText('View on GitHub', 'GitHub’da gör')} />
          ) : null}
        </span>
      </div>
      {isMarkdownPath(preview.path) ? (
        <DocumentText text={preview.text} base={documentBase(repo, revision, preview.path)} />
      ) : (
        <pre className="sv-code">
          <code>{preview.text}</code>
        </pre>
      )}
    </div>
  );
}
