// The page's messages: one at a time, gone after 5.2 s or when dismissed.
import { useCallback, useEffect, useState } from 'react';
import { Toast, ToastRegion, type ToastTone } from '../../../ui';

export const MESSAGE_LIFETIME_MS = 5200;

export interface PortalMessage {
  text: string;
  tone: ToastTone;
  serial: number;
}

export function usePortalMessage() {
  const [message, setMessage] = useState<PortalMessage | null>(null);
  const show = useCallback((text: string, tone: ToastTone = 'info') => {
    setMessage((old) => ({ text, tone, serial: (old?.serial ?? 0) + 1 }));
  }, []);
  const dismiss = useCallback(() => setMessage(null), []);
  useEffect(() => {
    if (message === null) return;
    const timer = setTimeout(() => setMessage(null), MESSAGE_LIFETIME_MS);
    return () => clearTimeout(timer);
  }, [message]);
  return { message, show, dismiss };
}

export function PortalMessageView({ message, onDismiss }: { message: PortalMessage | null; onDismiss: () => void }) {
  if (message === null) return null;
  return (
    <ToastRegion className="dv-toasts">
      <Toast key={message.serial} tone={message.tone} title={message.text} onDismiss={onDismiss} />
    </ToastRegion>
  );
}

