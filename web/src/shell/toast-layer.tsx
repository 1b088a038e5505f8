// Renders the toast channel: one toast in the toast region, inside a host that is a manual
// popover. Every new notice hides and shows the host again, so it becomes the newest element of
// the top layer and stands above any open modal dialog.
//
// A modal dialog makes the rest of the page inert: a toast shown above it could be seen but not
// pressed or dismissed. While a notice is shown over a modal dialog, the host therefore lives
// inside that dialog, and goes back to its own place when the dialog closes.
import { useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { hideAsPopover, showAsPopover } from '../ui/floating';
import { Toast, ToastRegion } from '../ui/overlays';
import { clearToast, useCurrentNotice } from './toast-channel';
import { topmostModalDialog } from './topmost-modal';

export function ToastLayer() {
  const shown = useCurrentNotice();
  const host = useRef<HTMLDivElement>(null);
  const [modal, setModal] = useState<HTMLDialogElement | null>(null);
  const serial = shown?.serial ?? 0;

  useLayoutEffect(() => {
    if (serial !== 0) setModal(topmostModalDialog());
  }, [serial]);

  useLayoutEffect(() => {
    if (!modal) return undefined;
    const leave = () => setModal(null);
    if (!modal.open || !modal.isConnected) {
      leave();
      return undefined;
    }
    modal.addEventListener('close', leave);
    return () => modal.removeEventListener('close', leave);
  }, [modal]);

  useLayoutEffect(() => {
    const element = host.current;
    if (!element) return;
    hideAsPopover(element);
    if (serial !== 0) showAsPopover(element);
  }, [serial, modal]);

  const layer = (
    <div ref={host} className="dt-toast-layer" popover="manual">
      <ToastRegion>
        {shown ? (
          <Toast
            // Keyed by the text: the same text again keeps the toast in place, without a new entrance.
            key={shown.notice.text}
            tone={shown.notice.error ? 'danger' : 'success'}
            title={shown.notice.text}
            description={shown.notice.detail}
            onDismiss={clearToast}
          />
        ) : null}
      </ToastRegion>
    </div>
  );
  return modal ? createPortal(layer, modal) : layer;
}
