// One community inside the hub: loading and failed states, then the cover, the head with the
// user's relation and its actions, the status line, the section tabs in the site's order and the
// chosen section's panel. The record is loaded for the community and the signed-in e-mail, so
// another account reloads it.
import { useEffect, useState } from 'react';
import { useLanguage } from '../../../i18n/language';
import { pickText } from '../../../i18n/text';
import type { CommunityDetail } from '../../../ipc/community-types';
import type { SessionStore } from '../../../ipc/session-store';
import { useSlots } from '../../../shell/frame/slot-contract';
import { communityErrorText, CommunityCover, useSessionGate, useSessionSnapshot, signedInEmail } from '../../../shell/site-kit';
import { Button, EmptyState, Skeleton, Tabs } from '../../../ui';
import { loadCommunity } from '../community-calls';
import { useRecordLoader } from '../record-loader';
import { ReportDialog, useReportTarget } from '../report-dialog';
import { actionsOf, relationOf } from './community-relation';
import { keptSection, manageAllowed, openingSection, sectionLabel, sectionsOf, type Section } from './community-sections';
import { LeaveDialog } from './leave-dialog';
import { PageHeader } from './page-header';
import { SectionPanel } from './section-panel';
import { useTopicsMemory } from './topics-section';
import { useMembershipActions } from './use-membership-actions';
import './community-page.css';

export interface CommunityPageProps {
  /** The community's slug or id. */
  communityKey: string;
  /** The link's section: a section name or a site word. */
  tab: string | null;
  topic: string | null;
  backLabel: string;
  onBack: () => void;
  /** The hub's flash line. */
  flash: (text: string) => void;
  requestSignIn: () => void;
  requestVerification: () => void;
  store?: SessionStore;
}

function BackButton({ label, onBack }: { label: string; onBack: () => void }) {
  return (
    <Button variant="ghost" className="cm-back" onClick={onBack}>
      {label}
    </Button>
  );
}

function LoadingHead() {
  return (
    <div className="cm-page-head cm-page-head-loading" aria-busy="true" role="status" aria-label={pickText('Loading community', 'Topluluk yükleniyor')}>
      <Skeleton shape="block" width={64} height={64} />
      <div className="cm-page-names">
        <Skeleton shape="text" width="20%" />
        <Skeleton shape="text" width="45%" />
        <Skeleton shape="text" width="60%" />
      </div>
    </div>
  );
}

export function CommunityPage(props: CommunityPageProps) {
  useLanguage();
  const slots = useSlots();
  const session = useSessionSnapshot(props.store);
  const gate = useSessionGate(props.store);
  const email = signedInEmail(session) ?? '';
  const record = useRecordLoader<CommunityDetail>(`${props.communityKey}\n${email}`, () => loadCommunity(props.communityKey));
  const community = record.data;
  const [chosen, setChosen] = useState<Section | null>(null);
  const [manageAt, setManageAt] = useState<string | null>(null);
  const { target: reporting, setTarget: setReporting, reportDiscussion } = useReportTarget();
  const topics = useTopicsMemory(props.topic);
  const actions = useMembershipActions({
    community,
    gate,
    requestSignIn: props.requestSignIn,
    requestVerification: props.requestVerification,
    reload: record.reload,
    flash: props.flash,
    back: props.onBack,
  });

  const manage = community !== null && manageAllowed(community, slots.manageSections);
  const sections = community ? sectionsOf(community.tabs, manage) : [];
  const opening = openingSection(sections, props.tab ?? (props.topic !== null ? 'topics' : null));
  const hasRecord = community !== null;
  useEffect(() => {
    if (hasRecord) setChosen((current) => current ?? opening);
  }, [hasRecord, opening]);

  const back = <BackButton label={props.backLabel} onBack={props.onBack} />;
  if (community === null) {
    if (record.status !== 'error' || record.error === null) {
      return (
        <div className="cm-page" data-community={props.communityKey}>
          {back}
          <LoadingHead />
        </div>
      );
    }
    const notFound = record.error.kind === 'notFound';
    return (
      <div className="cm-page" data-community={props.communityKey}>
        {back}
        <EmptyState
          className="cm-page-failed"
          title={notFound ? pickText('This community is not available', 'Bu topluluk açılamadı') : pickText('The community could not open', 'Topluluk açılamadı')}
          body={
            notFound
              ? pickText(
                  'The address may be wrong, the community may have closed, or it is open to its members only.',
                  'Adres yanlış olabilir, topluluk kapanmış ya da yalnız üyelerine açık olabilir.',
                )
              : communityErrorText(record.error)
          }
          actions={
            <span className="cm-page-failed-actions">
              {notFound ? null : (
                <Button variant="primary" onClick={record.reload}>
                  {pickText('Try again', 'Tekrar dene')}
                </Button>
              )}
              <Button variant="secondary" onClick={props.onBack}>
                {props.backLabel}
              </Button>
            </span>
          }
        />
      </div>
    );
  }

  const relation = relationOf(gate, community);
  const { primary } = actionsOf(relation, community.me?.muted === true);
  const section = keptSection(sections, chosen ?? opening);
  const choose = (next: Section) => {
    setChosen(next);
    actions.clearStatus();
  };

  return (
    <div className="cm-page" data-community={props.communityKey}>
      {back}
      <CommunityCover path={community.cover} />
      <PageHeader
        community={community}
        relation={relation}
        manage={manage}
        busy={actions.busy}
        onAction={actions.run}
        onLeave={actions.askLeave}
        onReport={() => setReporting({ kind: 'topluluk', id: community.id, label: community.name })}
        onReload={record.reload}
        flash={props.flash}
        onSignIn={props.requestSignIn}
        onVerify={props.requestVerification}
        onManage={(at) => {
          setManageAt(at);
          choose('manage');
        }}
      />
      <p className="cm-page-status" role="status" aria-live="polite" data-tone={actions.status?.tone ?? undefined}>
        {actions.status?.text ?? ''}
      </p>
      <Tabs size="lg" label={pickText('Community sections', 'Topluluk bölümleri')} idPrefix="cm-section" value={section} onChange={choose} tabs={sections.map((id) => ({ id, label: sectionLabel(id) }))} />
      <slots.DiscussionState onSignIn={props.requestSignIn} onReport={reportDiscussion}>
        <div className="cm-section" role="tabpanel" id={`cm-section-panel-${section}`} aria-labelledby={`cm-section-tab-${section}`} data-section={section}>
          <SectionPanel
            section={section}
            community={community}
            relation={relation}
            gate={gate}
            accountKey={email}
            userId={session.user?.id ?? null}
            manage={manage}
            manageAt={manageAt}
            primary={primary}
            busy={actions.busy}
            onAction={actions.run}
            onSignIn={props.requestSignIn}
            onVerify={props.requestVerification}
            onReport={setReporting}
            topics={topics}
            onReload={record.reload}
            flash={props.flash}
          />
        </div>
      </slots.DiscussionState>
      <LeaveDialog open={actions.leaving} name={community.name} visibility={community.visibility} busy={actions.busy === 'leave'} onLeave={() => actions.run('leave')} onClose={actions.closeLeave} />
      <ReportDialog target={reporting} onClose={() => setReporting(null)} onDone={props.flash} onSignIn={props.requestSignIn} store={props.store} />
    </div>
  );
}
