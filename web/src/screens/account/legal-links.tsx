// The terms and privacy links under the entry card: inside the program each opens its page of
// the site in the site-flow window; in a plain browser, the site's page in a new tab.
import { SITE_URL } from '../../config/build-settings';
import { isDesktop } from '../../ipc';
import { siteFlowOpen } from '../../ipc/site';
import { pickText } from '../../i18n/text';

const PAGES = [
  { path: 'yasal/kosullar', label: () => pickText('Terms', 'Koşullar') },
  { path: 'yasal/gizlilik', label: () => pickText('Privacy', 'Gizlilik') },
] as const;

export function LegalLinks() {
  return (
    <p className="ac-legal">
      {pickText('By continuing you accept the ', 'Devam ederek şunları kabul edersin: ')}
      {PAGES.map((page, index) => (
        <span key={page.path}>
          {index > 0 ? pickText(' and ', ' ve ') : null}
          <a
            href={`${SITE_URL}/${page.path}`}
            target="_blank"
            rel="noopener noreferrer"
            onClick={(event) => {
              if (!isDesktop) return;
              event.preventDefault();
              void siteFlowOpen({ kind: 'page', path: page.path }).catch(() => undefined);
            }}
          >
            {page.label()}
          </a>
        </span>
      ))}
      .
    </p>
  );
}
