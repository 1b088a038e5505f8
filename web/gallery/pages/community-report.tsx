// The community report dialog for each kind of target, with the status line that takes its
// thank-you text as the hub's flash line does. Its commands go to the desktop shell, so outside
// the program (or a test's fake of it) every report fails as desktop-only.
import { useState } from 'react';
import { ReportDialog, type CommunityReportTarget } from '../../src/screens/communities/report-dialog';
import type { GalleryPage } from '../page';

const TARGETS: ReadonlyArray<{ name: string; target: CommunityReportTarget }> = [
  { name: 'community', target: { kind: 'topluluk', id: 'c-ajanlar', label: 'Ajanlar' } },
  { name: 'topic', target: { kind: 'konu', id: 't-41', label: 'the topic “Kurulum”' } },
  { name: 'reply', target: { kind: 'yorum', id: 'r-7', label: 'the reply from Ada' } },
  { name: 'message', target: { kind: 'sohbet', id: 42, community: 'c-ajanlar', label: 'the message from Ada' } },
];

function CommunityReportHost() {
  const [target, setTarget] = useState<CommunityReportTarget | null>(null);
  const [flash, setFlash] = useState('');
  return (
    <div>
      {TARGETS.map(({ name, target: each }) => (
        <button key={name} type="button" data-report-target={name} onClick={() => setTarget(each)}>
          Report the {name}
        </button>
      ))}
      <p className="gl-report-flash" role="status">
        {flash}
      </p>
      <ReportDialog target={target} onClose={() => setTarget(null)} onDone={setFlash} />
    </div>
  );
}

export const page: GalleryPage = {
  id: 'community-report',
  title: 'Community report',
  render: () => <CommunityReportHost />,
};
