// The management frame of the community view's Manage tab: its head, the incoming ownership
// offer, the frozen banner, the section selector and the chosen section.
import { useEffect, useState } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import { useSessionSnapshot } from '../../shell/site-kit';
import { Segmented } from '../../ui';
import { IncomingOffer } from './incoming-offer';
import { MembersSection } from './members-section';
import { ManagePromptsProvider } from './manage-prompts';
import { useManagePage } from './page-store';
import { InsightsSection } from './insights-section';
import { LogSection } from './log-section';
import { CommunitySettingsSection } from './settings-section';
import { capabilitiesOf, manageSectionLabel, sectionsOfCapabilities, shownSection, type ManageSection } from './permissions';
import { transferStateOf } from './transfer-state';

export interface ManageFrameProps {
  community: CommunityDetail;
  /** The section the page asked for when it opened the tab. */
  section?: string | null;
  /** Loads the community record again. */
  onReload?: () => void;
  flash?: (text: string) => void;
  /** The page's sign-in and e-mail verification prompts. */
  onSignIn?: () => void;
  onVerify?: () => void;
}

export function frozenText(): string {
  return pickText(
    'The ZUV team is reviewing this community. It is read-only until then; nothing here can be changed.',
    'ZUV ekibi bu topluluğu inceliyor. O zamana kadar topluluk salt okunur; burada bir şey değiştirilemez.',
  );
}

export function ManageFrame({ community, section, onReload, flash, onSignIn, onVerify }: ManageFrameProps) {
  useLanguage();
  const session = useSessionSnapshot();
  const viewerId = session.user?.id ?? null;
  const caps = capabilitiesOf(community);
  const sections = sectionsOfCapabilities(caps);
  const page = useManagePage(community.id, caps.manage);
  const [chosen, setChosen] = useState<ManageSection | null>(null);
  useEffect(() => setChosen(null), [section]);
  if (!caps.manage) return null;
  const shown = shownSection(sections, chosen ?? section);
  const transfer = transferStateOf(page.data, { id: viewerId, owner: caps.owner }, [], Date.now());
  const reload = onReload ?? (() => undefined);
  return (
    <ManagePromptsProvider value={{ onSignIn, onVerify }}>
      <div className="mg-frame" data-manage-section={shown ?? 'none'}>
        <header className="mg-head">
          <h2 className="mg-title">{pickText(`Manage ${community.name}`, `${community.name} yönetimi`)}</h2>
          <p className="mg-hint">
            {caps.owner
              ? pickText('You own this community.', 'Bu topluluğun sahibisin.')
              : pickText(
                  'You moderate this community. What you see here follows the permissions the owner gave you.',
                  'Bu toplulukta moderatörsün. Burada gördüklerin sahibin verdiği izinlere göre.',
                )}
          </p>
          {sections.length > 1 && shown !== null ? (
            <Segmented
              label={pickText('Management sections', 'Yönetim bölümleri')}
              value={shown}
              onChange={setChosen}
              options={sections.map((one) => ({ value: one, label: manageSectionLabel(one) }))}
            />
          ) : null}
        </header>
        {transfer.kind === 'incoming' ? <IncomingOffer community={community} until={transfer.until} reloadPage={page.reload} onReloadCommunity={reload} {...(flash ? { flash } : {})} /> : null}
        {caps.frozen ? (
          <p className="mg-frozen" role="status">
            {frozenText()}
          </p>
        ) : null}
        {shown === null ? (
          <p className="mg-hint">
            {pickText(
              'Your permissions here cover topics and chat. Use the actions on topics and messages directly.',
              'Buradaki izinlerin konular ve sohbetle ilgili. Konulardaki ve mesajlardaki işlemleri doğrudan kullan.',
            )}
          </p>
        ) : (
          <section className="mg-body" role="region" aria-label={manageSectionLabel(shown)}>
            {shown === 'members' ? (
              <MembersSection community={community} caps={caps} viewerId={viewerId} page={page} onReloadCommunity={reload} />
            ) : shown === 'settings' ? (
              <CommunitySettingsSection community={community} caps={caps} onReloadCommunity={reload} {...(flash ? { flash } : {})} />
            ) : shown === 'insights' ? (
              <InsightsSection community={community} />
            ) : (
              <LogSection community={community} />
            )}
          </section>
        )}
      </div>
    </ManagePromptsProvider>
  );
}
