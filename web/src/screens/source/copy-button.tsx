// Copies an address to the clipboard; for 1.4 seconds after that the button says it did.
import { useEffect, useRef, useState } from 'react';
import { Check, Copy } from 'lucide-react';
import { Button } from '../../ui';
import { pickText } from '../../i18n';

export const COPIED_MS = 1400;

export interface CopyButtonProps {
  text: string;
  /** Writes the text; the clipboard of the page by default. */
  write?: (text: string) => Promise<void>;
}

function writeToClipboard(text: string): Promise<void> {
  return navigator.clipboard.writeText(text);
}

export function CopyButton({ text, write = writeToClipboard }: CopyButtonProps) {
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );
  const copy = () => {
    write(text).then(
      () => {
        if (timer.current !== null) clearTimeout(timer.current);
        setCopied(true);
        timer.current = setTimeout(() => {
          timer.current = null;
          setCopied(false);
        }, COPIED_MS);
      },
      () => undefined,
    );
  };
  return (
    <Button
      size="sm"
      variant="ghost"
      className="sv-copy"
      leadingIcon={copied ? <Check size={14} aria-hidden /> : <Copy size={14} aria-hidden />}
      onClick={copy}
    >
      <span aria-live="polite">{copied ? pickText('Copied', 'Kopyalandı') : pickText('Copy address', 'Adresi kopyala')}</span>
    </Button>
  );
}
