// Document text and its links: a README with links of every class, a hostile text, a document
// nested deeper than is shown, and single links in each of their states (a link whose open
// fails, one that fails slowly, one that is not https). Outside the desktop every link asks the
// external-link dialog.
import '../kit/kit.css';
import './documents.css';
import { pickText } from '../../src/i18n';
import { DocumentLink, DocumentText } from '../../src/shell';
import { Demo, Row } from '../kit/demo';
import {
  DEEP_DOCUMENT,
  HOSTILE_DOCUMENT,
  HTTP_PAGE,
  OUTSIDE_PAGE,
  README_BASE,
  README_DOCUMENT,
  SITE_PAGE,
} from '../fixtures/documents';
import type { GalleryPage } from '../page';

const SLOW_FAILURE_MS = 1500;

const refuse = () => Promise.reject(new Error('refused'));

const refuseSlowly = () =>
  new Promise<void>((_resolve, reject) => {
    setTimeout(() => reject(new Error('refused')), SLOW_FAILURE_MS);
  });

function LinkStates() {
  return (
    <Demo id="link-states" title={pickText('Link states', 'Bağlantı durumları')} wide>
      <Row label={pickText('Opens', 'Açılır')}>
        <span data-demo-part="link-outside">
          <DocumentLink href={OUTSIDE_PAGE} content={pickText('The repository', 'Depo')} />
        </span>
        <span data-demo-part="link-site">
          <DocumentLink href={SITE_PAGE} content={pickText('A page of the site', 'Sitenin bir sayfası')} />
        </span>
      </Row>
      <Row label={pickText('Fails', 'Açılmaz')}>
        <span data-demo-part="link-refused">
          <DocumentLink href={OUTSIDE_PAGE} openDocument={refuse} content={pickText('Always refused', 'Hep reddedilir')} />
        </span>
        <span data-demo-part="link-slow">
          <DocumentLink
            href={`${OUTSIDE_PAGE}/releases`}
            openDocument={refuseSlowly}
            content={pickText('Refused after a while', 'Bir süre sonra reddedilir')}
          />
        </span>
      </Row>
      <Row label={pickText('Text', 'Metin')}>
        <span data-demo-part="link-http">
          <DocumentLink href={HTTP_PAGE} content={pickText('Plain http is no link', 'Düz http bağlantı olmaz')} />
        </span>
      </Row>
    </Demo>
  );
}

function DocumentsPage() {
  return (
    <div className="gl-kit gl-documents">
      <LinkStates />
      <Demo id="readme" title={pickText('A README', 'Bir README')}>
        <div data-demo-part="readme">
          <DocumentText text={README_DOCUMENT} base={README_BASE} />
        </div>
      </Demo>
      <Demo id="hostile" title={pickText('A hostile document', 'Düşmanca bir belge')}>
        <div data-demo-part="hostile">
          <DocumentText text={HOSTILE_DOCUMENT} base={README_BASE} />
        </div>
      </Demo>
      <Demo id="deep" title={pickText('A deeply nested document', 'Çok derin bir belge')}>
        <div data-demo-part="deep">
          <DocumentText text={DEEP_DOCUMENT} base={README_BASE} />
        </div>
      </Demo>
    </div>
  );
}

export const page: GalleryPage = {
  id: 'documents',
  title: 'Documents',
  order: 15,
  render: () => <DocumentsPage />,
};
