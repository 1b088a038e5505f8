// The about section: the community's about text and rules as the site wrote them, its badges,
// and the facts that are known.
import type { ReactNode } from 'react';
import { formatLongDate } from '../../../i18n/format';
import { pickText } from '../../../i18n/text';
import { agentName } from '../../../ipc/agents';
import type { CommunityDetail } from '../../../ipc/community-types';
import { PersonLink, StaffMark, visibilityLabel } from '../../../shell/site-kit';
import { BadgesSection } from '../badges/badges-section';
import { fieldLabel } from '../community-labels';

export interface AboutPanelProps {
  community: CommunityDetail;
  member: boolean;
  userId: string | null;
}

function Fact({ term, children }: { term: string; children: ReactNode }) {
  return (
    <div className="cm-fact">
      <dt>{term}</dt>
      <dd>{children}</dd>
    </div>
  );
}

export function AboutPanel({ community, member, userId }: AboutPanelProps) {
  const { owner, slow } = community;
  return (
    <div className="cm-about">
      <div className="cm-about-text">
        <section>
          <h3 className="cm-about-heading">{pickText('About', 'Hakkında')}</h3>
          <p className="cm-site-text">{community.about || pickText('No description yet.', 'Henüz tanıtım yazısı yok.')}</p>
        </section>
        <section>
          <h3 className="cm-about-heading">{pickText('Rules', 'Kurallar')}</h3>
          <p className="cm-site-text">{community.rules || pickText('No rules written. Be kind and helpful.', 'Kural yazılmamış. Nazik ve yardımcı ol.')}</p>
        </section>
        <BadgesSection communityId={community.id} member={member} userId={userId} />
      </div>
      <dl className="cm-facts">
        {community.createdAt !== null ? <Fact term={pickText('Founded', 'Kuruldu')}>{formatLongDate(community.createdAt)}</Fact> : null}
        {owner ? (
          <Fact term={pickText('Founder', 'Kurucu')}>
            <PersonLink person={owner} />
            {owner.staff ? <StaffMark /> : null}
          </Fact>
        ) : null}
        {community.category ? <Fact term={pickText('Field', 'Alan')}>{fieldLabel(community.category)}</Fact> : null}
        <Fact term={pickText('Visibility', 'Görünürlük')}>{visibilityLabel(community.visibility)}</Fact>
        {community.agents.length > 0 ? <Fact term={pickText('Agents', 'Ajanlar')}>{community.agents.map(agentName).join(', ')}</Fact> : null}
        {slow !== null && slow > 0 ? (
          <Fact term={pickText('Chat slow mode', 'Sohbette yavaş mod')}>{pickText(`One message every ${slow} s`, `${slow} sn’de bir mesaj`)}</Fact>
        ) : null}
      </dl>
    </div>
  );
}
