// The place of an image in a document: an image-off icon and the alt text, never the image
// itself. Outside a link, a checked address gets a link to open it at its source.
import { ImageOff } from 'lucide-react';
import { pickText, useLanguage } from '../../i18n';
import { DocumentLink } from '../links/document-link';

export interface DocumentImageProps {
  /** The image's checked address, or "" when it had none or it was not plain https. */
  src: string;
  alt: string;
  prose?: boolean;
  /** The image stands inside a link, which already leads somewhere. */
  insideLink?: boolean;
}

export function DocumentImage({ src, alt, prose = false, insideLink = false }: DocumentImageProps) {
  useLanguage();
  return (
    <span className={prose ? 'dt-doc-image' : 'document-image'}>
      <ImageOff size={15} aria-hidden />
      {alt || pickText('Document image', 'Belge görseli')}{' '}
      {src !== '' && !insideLink ? (
        <DocumentLink href={src} content={pickText('Open in source', 'Kaynakta aç')} />
      ) : null}
    </span>
  );
}
