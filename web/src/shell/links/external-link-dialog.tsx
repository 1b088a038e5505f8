// The confirmation before an address leaves the application for the user's web browser. The
// first focus is on staying.
import { useRef } from 'react';
import { ExternalLink } from 'lucide-react';
import { pickText, useLanguage } from '../../i18n';
import { Button, Dialog } from '../../ui';
import { AddressField } from './address-field';
import { keepKeysInside } from './dialog-keys';

export interface ExternalLinkDialogProps {
  url: string;
  onConfirm: () => void;
  onClose: () => void;
}

/** The host name of the address, or the whole text when it does not parse. */
function hostOf(url: string): string {
  try {
    return new URL(url).hostname;
  } catch {
    return url;
  }
}

export function ExternalLinkDialog({ url, onConfirm, onClose }: ExternalLinkDialogProps) {
  useLanguage();
  const stay = useRef<HTMLButtonElement>(null);
  const host = hostOf(url);
  return (
    <Dialog
      open
      size="sm"
      className="dk-link-dialog"
      onClose={onClose}
      onKeyDown={keepKeysInside}
      initialFocus={stay}
      title={pickText('Open in your web browser?', 'Web tarayıcında açılsın mı?')}
      description={pickText(
        `This opens ${host} in your web browser, outside ZUV skills. Nothing is installed or sent.`,
        `Bu bağlantı ${host} adresini ZUV skills dışında, web tarayıcında açar. Hiçbir şey kurulmaz ya da gönderilmez.`,
      )}
      footer={
        <>
          <Button ref={stay} variant="ghost" onClick={onClose}>
            {pickText('Stay in ZUV skills', 'ZUV skills’te kal')}
          </Button>
          <Button variant="ink" leadingIcon={<ExternalLink aria-hidden />} onClick={onConfirm}>
            {pickText('Open in browser', 'Tarayıcıda aç')}
          </Button>
        </>
      }
    >
      <AddressField label={pickText('Address', 'Adres')} address={url} />
    </Dialog>
  );
}
