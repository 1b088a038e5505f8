// The developer portal's Updates section alone, for a developer with two live repositories: in
// the desktop app it asks the site and the catalogue, in a plain browser it shows nothing.
import { useLanguage } from '../../src/i18n';
import { DeveloperUpdates } from '../../src/screens/updates';
import type { GalleryPage } from '../page';

const REPOS = ['ada/notes-kit', 'Ada/Tidy-Docs'];

function DeveloperUpdatesPage() {
  useLanguage();
  return (
    <div className="gl-section" style={{ maxInlineSize: 760 }}>
      <DeveloperUpdates repos={REPOS} />
    </div>
  );
}

export const page: GalleryPage = {
  id: 'developer-updates',
  title: 'Developer updates',
  render: () => <DeveloperUpdatesPage />,
};
