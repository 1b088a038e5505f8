// A link in text that came from outside. Only a plain https address becomes an anchor, and the
// anchor is never followed by the browser: a page of the site opens in the site-flow window, any
// other address only after the external-link dialog, through the program's link opener. Both
// dialogs stand at the end of the document's body, so a link inside a list, a table or a card
// still gets a whole dialog.
import { type MouseEvent, type ReactNode, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { ExternalLink } from 'lucide-react';
import { desktopApi } from '../../ipc';
import { Spinner } from '../../ui';
import { classifyLink } from './classify-link';
import { ExternalLinkDialog } from './external-link-dialog';
import { LinkFailureDialog } from './link-failure-dialog';
import { safeHttpsUrl } from './safe-https-url';

export interface DocumentLinkProps {
  href: string;
  content: ReactNode;
  /** Opens a confirmed address outside the application; the program's opener by default. */
  openDocument?: (url: string) => Promise<void>;
  className?: string;
}

type Shown = 'none' | 'confirm' | 'failure';

/** Opens a page of the site in the site-flow window; false when the address is not one. */
async function openAsSitePage(address: string): Promise<boolean> {
  const site = await import('../../ipc/site');
  const link = classifyLink(address, site.siteMode === 'native');
  if (link.kind !== 'site') return false;
  await site.siteFlowOpen({ kind: 'page', path: link.path });
  return true;
}

export function DocumentLink(props: DocumentLinkProps) {
  const address = safeHttpsUrl(props.href, props.href);
  if (address === undefined) return <>{props.content}</>;
  // Keyed by the href: a new one starts a fresh link, with none of the old one's state.
  return <CheckedLink key={props.href} {...props} address={address} />;
}

function CheckedLink({
  address,
  content,
  openDocument = desktopApi.openDocument,
  className,
}: DocumentLinkProps & { address: string }) {
  const anchor = useRef<HTMLAnchorElement>(null);
  const running = useRef(false);
  // Every open takes a number; an answer counts only while its number is still the current one.
  const attempt = useRef(0);
  const [busy, setBusy] = useState(false);
  const [shown, setShown] = useState<Shown>('none');

  useEffect(
    () => () => {
      // The link left the page: answers still on their way count for nothing.
      attempt.current += 1;
    },
    [],
  );

  // A modal dialog makes the page inert, so the anchor takes the focus once the commit that
  // removes the dialog is done.
  const [focusRequests, setFocusRequests] = useState(0);
  useLayoutEffect(() => {
    if (focusRequests > 0) anchor.current?.focus();
  }, [focusRequests]);
  const focusAnchor = () => setFocusRequests((count) => count + 1);

  const open = async () => {
    if (running.current) return;
    running.current = true;
    const mine = ++attempt.current;
    setBusy(true);
    let failed = false;
    try {
      await openDocument(address);
    } catch {
      failed = true;
    }
    if (mine !== attempt.current) return;
    if (failed) {
      setShown('failure');
    } else {
      setShown('none');
      focusAnchor();
    }
    running.current = false;
    setBusy(false);
  };

  const handleClick = (event: MouseEvent<HTMLAnchorElement>) => {
    event.preventDefault();
    openAsSitePage(address)
      .then((opened) => {
        if (!opened) setShown('confirm');
      })
      .catch(() => setShown('confirm'));
  };

  const closeConfirm = () => {
    setShown('none');
    setTimeout(() => anchor.current?.focus(), 0);
  };

  const confirm = () => {
    setShown('none');
    void open();
  };

  const closeFailure = () => {
    attempt.current += 1;
    running.current = false;
    setBusy(false);
    setShown('none');
    focusAnchor();
  };

  return (
    <>
      <a
        ref={anchor}
        className={className}
        href={address}
        target="_blank"
        rel="noopener noreferrer"
        aria-haspopup="dialog"
        aria-busy={busy || undefined}
        onClick={handleClick}
        // A middle press would open the address in a new tab by itself.
        onAuxClick={(event) => event.preventDefault()}
      >
        {content}
        {busy ? <Spinner className="dk-link-busy" size="sm" /> : <ExternalLink className="dk-link-icon" size={12} aria-hidden />}
      </a>
      {shown === 'confirm'
        ? createPortal(<ExternalLinkDialog url={address} onConfirm={confirm} onClose={closeConfirm} />, document.body)
        : null}
      {shown === 'failure'
        ? createPortal(
            <LinkFailureDialog url={address} pending={busy} onRetry={() => void open()} onClose={closeFailure} />,
            document.body,
          )
        : null}
    </>
  );
}
