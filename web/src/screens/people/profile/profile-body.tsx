// What a person shows on the profile, in sections: bio, links and agents, milestones, products,
// showcase picks, repositories, recent activity and communities. Each opens through the page.
import type { ReactNode } from 'react';
import { GITHUB_WEB_URL, SITE_URL } from '../../../config/build-settings';
import { formatDate } from '../../../i18n/format';
import { countLabel, pickText } from '../../../i18n/text';
import { agentName } from '../../../ipc/agents';
import type { Profile } from '../../../ipc/people-types';
import { productPageUrl } from '../../../shell/links/product-page-url';
import { safeHttpsUrl } from '../../../shell/links/safe-https-url';
import { SiteAvatar } from '../../../shell/site-kit';
import { usePeoplePage } from '../people-page';
import { activityRows, type ActivityRow } from './activity-rows';
import { ShowcasePicks } from './showcase-picks';

function featLabel(key: string): string {
  switch (key) {
    case 'ilk-yayin':
      return pickText('First skill published', 'İlk skill yayımlandı');
    case 'ilk-satis':
      return pickText('First sale', 'İlk satış');
    default:
      return key;
  }
}

function roleLabel(role: string | null): string | null {
  if (role === 'sahip') return pickText('Owner', 'Sahip');
  if (role === 'yonetici') return pickText('Moderator', 'Yönetici');
  return null;
}

function activityKindLabel(kind: ActivityRow['kind']): string {
  if (kind === 'topic') return pickText('Topic', 'Konu');
  if (kind === 'comment') return pickText('Comment', 'Yorum');
  return pickText('Update', 'Güncelleme');
}

function linkLabel(url: string): string {
  try {
    const parsed = new URL(url);
    return `${parsed.host}${parsed.pathname === '/' ? '' : parsed.pathname}`;
  } catch {
    return url;
  }
}

function Section({ id, title, children }: { id: string; title: string; children: ReactNode }) {
  return (
    <section className="pp-profile-section" aria-labelledby={id}>
      <h2 id={id} className="pp-section-title">
        {title}
      </h2>
      {children}
    </section>
  );
}

export function ProfileBody({ profile, onChange }: { profile: Profile; onChange: (profile: Profile) => void }) {
  const page = usePeoplePage();
  const links = profile.links.flatMap((link) => {
    const safe = safeHttpsUrl(link);
    return safe === undefined ? [] : [safe];
  });
  const activity = activityRows(profile.activity);
  return (
    <div className="pp-profile-body">
      {profile.bio ? (
        <Section id="pp-about" title={pickText('About', 'Hakkında')}>
          <p className="pp-bio">{profile.bio}</p>
        </Section>
      ) : null}
      {links.length > 0 || profile.agents.length > 0 ? (
        <Section id="pp-links" title={pickText('Links and agents', 'Bağlantılar ve ajanlar')}>
          {links.length > 0 ? (
            <ul className="pp-links">
              {links.map((link) => (
                <li key={link}>
                  <button type="button" className="pp-link" onClick={() => page.openLink(link)}>
                    {linkLabel(link)}
                  </button>
                </li>
              ))}
            </ul>
          ) : null}
          {profile.agents.length > 0 ? (
            <ul className="pp-chips" aria-label={pickText('Agents', 'Ajanlar')}>
              {profile.agents.map((agent) => (
                <li key={agent} className="pp-chip">
                  {agentName(agent)}
                </li>
              ))}
            </ul>
          ) : null}
        </Section>
      ) : null}
      {profile.feats.length > 0 ? (
        <Section id="pp-feats" title={pickText('Milestones', 'Kilometre taşları')}>
          <ul className="pp-feats">
            {profile.feats.map((feat) => (
              <li key={feat.key} className="pp-feat">
                <span className="pp-feat-name">{featLabel(feat.key)}</span>
                {feat.at !== null ? <span className="pp-feat-at">{formatDate(feat.at)}</span> : null}
              </li>
            ))}
          </ul>
        </Section>
      ) : null}
      {profile.products.length > 0 ? (
        <Section id="pp-products" title={pickText('Products', 'Ürünler')}>
          <ul className="pp-tiles">
            {profile.products.map((product) => (
              <li key={product.id} className="pp-tile">
                <button type="button" className="pp-tile-open" onClick={() => page.openLink(productPageUrl(product.id))}>
                  <span className="pp-tile-title">{product.title || product.id}</span>
                  {product.summary ? <span className="pp-tile-text">{product.summary}</span> : null}
                  <span className="pp-tile-meta">{countLabel(product.price, ['credit', 'credits'], 'kredi')}</span>
                </button>
              </li>
            ))}
          </ul>
        </Section>
      ) : null}
      <ShowcasePicks profile={profile} onChange={onChange} />
      {profile.repos.length > 0 ? (
        <Section id="pp-repos" title={pickText('Repositories', 'Depolar')}>
          <ul className="pp-links">
            {profile.repos.map((repo) => (
              <li key={repo}>
                <button type="button" className="pp-link pp-mono" onClick={() => page.openLink(`${GITHUB_WEB_URL}/${repo}`)}>
                  {repo}
                </button>
              </li>
            ))}
          </ul>
        </Section>
      ) : null}
      {activity.length > 0 ? (
        <Section id="pp-activity" title={pickText('Recent activity', 'Son etkinlikler')}>
          <ul className="pp-activity">
            {activity.map((row) => {
              const link = row.link;
              const text = <span className="pp-activity-text">{row.text}</span>;
              return (
                <li key={row.key} className="pp-activity-row">
                  <span className="pp-activity-kind">{activityKindLabel(row.kind)}</span>
                  {link ? (
                    <button type="button" className="pp-link" onClick={() => page.openLink(link)}>
                      {text}
                    </button>
                  ) : (
                    text
                  )}
                  {row.at !== null ? <span className="pp-activity-at">{formatDate(row.at)}</span> : null}
                </li>
              );
            })}
          </ul>
        </Section>
      ) : null}
      {profile.communities.length > 0 ? (
        <Section id="pp-communities" title={pickText('Communities', 'Topluluklar')}>
          <ul className="pp-communities">
            {profile.communities.map((community) => (
              <li key={community.slug || community.id}>
                <button type="button" className="pp-community" onClick={() => page.openLink(`${SITE_URL}/c/${encodeURIComponent(community.slug)}`)}>
                  <SiteAvatar name={community.name || community.slug} path={community.avatar} size={32} />
                  <span className="pp-community-name">{community.name || community.slug}</span>
                  {roleLabel(community.role) ? <span className="pp-community-role">{roleLabel(community.role)}</span> : null}
                </button>
              </li>
            ))}
          </ul>
        </Section>
      ) : null}
    </div>
  );
}
