// Shown when opening a link failed: the address to copy by hand and a retry. The status line
// keeps the height of one line even when empty, so the dialog does not jump.
import { useRef, useState } from 'react';
import { Check, Copy, RefreshCw } from 'lucide-react';
import { pickText, useLanguage } from '../../i18n';
import { Button, Dialog } from '../../ui';
import { AddressField } from './address-field';
import { keepKeysInside } from './dialog-keys';
import { COPY_SHORTCUT } from './platform-keys';

export interface LinkFailureDialogProps {
  url: string;
  /** An open is running (the retry shows its loading state). */
  pending: boolean;
  onRetry: () => void;
  onClose: () => void;
}

type CopyOutcome = 'none' | 'copied' | 'refused';

async function writeClipboard(text: string): Promise<boolean> {
  try {
    if (!navigator.clipboard) return false;
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}

function statusText(copy: CopyOutcome, pending: boolean): string {
  if (copy === 'copied') return pickText('Address copied.', 'Adres kopyalandı.');
  if (copy === 'refused') {
    return pickText(
      `Press ${COPY_SHORTCUT} to copy the selected address.`,
      `Otomatik kopyalama kullanılamıyor. Seçili adresi ${COPY_SHORTCUT} ile kopyalayabilirsin.`,
    );
  }
  return pending ? pickText('Opening browser…', 'Tarayıcı açılıyor…') : '';
}

export function LinkFailureDialog({ url, pending, onRetry, onClose }: LinkFailureDialogProps) {
  useLanguage();
  const address = useRef<HTMLInputElement>(null);
  const [copy, setCopy] = useState<CopyOutcome>('none');

  const copyAddress = async () => {
    if (await writeClipboard(url)) {
      setCopy('copied');
      return;
    }
    // The clipboard refused: the address is selected for a copy by keyboard.
    address.current?.focus();
    address.current?.select();
    setCopy('refused');
  };

  return (
    <Dialog
      open
      size="sm"
      className="dk-link-dialog"
      onClose={onClose}
      onKeyDown={keepKeysInside}
      title={pickText('Could not open link.', 'Bağlantı açılamadı.')}
      description={pickText(
        'Try again or copy the address to your browser.',
        'Tarayıcıya geçiş tamamlanamadı. Tekrar dene veya adresi kopyalayıp tarayıcında aç.',
      )}
      footer={
        <>
          <Button
            leadingIcon={copy === 'copied' ? <Check aria-hidden /> : <Copy aria-hidden />}
            onClick={() => void copyAddress()}
          >
            {pickText('Copy address', 'Adresi kopyala')}
          </Button>
          <Button variant="primary" loading={pending} leadingIcon={<RefreshCw aria-hidden />} onClick={onRetry}>
            {pickText('Try again', 'Tekrar dene')}
          </Button>
        </>
      }
    >
      <AddressField label={pickText('Source address', 'Kaynak adresi')} address={url} inputRef={address} />
      <p className="dk-link-feedback" role="status">
        {statusText(copy, pending)}
      </p>
    </Dialog>
  );
}
