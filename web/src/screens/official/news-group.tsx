// One entry of the news feed: a group's icon and heading line, and its body by the lead item's
// kind. Every site text is a text node; nothing of it is read as markup.
import { Blocks, ChevronDown, Code, Megaphone, Package, Plug, Users } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { formatLongDate, formatNumber, formatRelative } from '../../i18n/format';
import { countLabel, pickText } from '../../i18n/text';
import type { NewsBench, NewsItem } from '../../ipc/official-types';
import type { ContentTarget } from '../../shell/links/content-actions';
import type { SiteLinkOpener } from '../../shell/links/site-link-opener';
import { CommunityAvatar, PersonLink, StaffMark, visibilityLabel } from '../../shell/site-kit';
import { Button, LabelBadge } from '../../ui';
import { NEWS_GROUP_SHOWN, newsGroupHeading, newsTarget, type NewsGroup } from './news-rules';
import { creditCount, OpenCard } from './official-parts';

export interface NewsGroupProps {
  group: NewsGroup;
  opener: SiteLinkOpener;
  canOpen: (target: ContentTarget | null) => boolean;
}

function KindIcon({ kind }: { kind: string }) {
  switch (kind) {
    case 'duyuru':
      return <Megaphone aria-hidden />;
    case 'paket':
      return <Package aria-hidden />;
    case 'skill':
      return <Blocks aria-hidden />;
    case 'mcp':
      return <Plug aria-hidden />;
    case 'topluluk':
      return <Users aria-hidden />;
    default:
      return <Code aria-hidden />;
  }
}

export function NewsTime({ at }: { at: number }) {
  return (
    <time dateTime={new Date(at).toISOString()} title={formatLongDate(at)}>
      {formatRelative(at)}
    </time>
  );
}

function Heading({ group }: { group: NewsGroup }) {
  const lead = group.items[0] as NewsItem;
  const heading = newsGroupHeading(lead, group.items.length);
  return (
    <p className="cm-news-head">
      {heading.leading ? <PersonLink person={{ name: heading.leading.name, id: heading.leading.id, handle: heading.leading.handle }} /> : null}
      {heading.staff ? <StaffMark /> : null}
      {heading.verified ? <span className="cm-news-verified">{pickText('verified', 'onaylı')}</span> : null}
      <span className="cm-news-what">{heading.what}</span>
      {heading.addedBy ? (
        <>
          <span aria-hidden> · </span>
          <span className="cm-news-added">{heading.addedBy}</span>
        </>
      ) : null}
      <span aria-hidden> · </span>
      <NewsTime at={group.at} />
    </p>
  );
}

/** The benchmark line of a product, a version or an update. */
export function BenchLine({ bench }: { bench: NewsBench | null }) {
  if (!bench) return null;
  const measured = bench.state === 'olcum' && bench.after !== null;
  return (
    <p className="cm-news-bench">
      <span>{pickText('Benchmark', 'Benchmark')}</span>{' '}
      {measured ? (
        <>
          {bench.before !== null ? `${formatNumber(bench.before)} → ` : null}
          {formatNumber(bench.after as number)} <LabelBadge tone="success">{pickText('Measured', 'Ölçüldü')}</LabelBadge>
        </>
      ) : (
        <>
          {bench.before !== null ? `${formatNumber(bench.before)} ` : null}
          <LabelBadge tone="outline">{pickText('Being measured', 'Ölçülüyor')}</LabelBadge>
        </>
      )}
    </p>
  );
}

const paragraph = (text: string | null) => (text ? <p className="cm-news-text">{text}</p> : null);
const joined = (...parts: (string | null | false)[]) => parts.filter((part): part is string => typeof part === 'string' && part !== '').join(' · ');

function ToolCards({ group, opener, canOpen }: NewsGroupProps) {
  const [expanded, setExpanded] = useState(false);
  const shown = expanded ? group.items : group.items.slice(0, NEWS_GROUP_SHOWN);
  const hidden = group.items.length - shown.length;
  const mcp = group.items[0]?.kind === 'mcp';
  return (
    <>
      <ul className="cm-news-tools">
        {shown.map((item) => (
          <li key={item.id}>
            <OpenCard
              title={item.title || item.slug || item.id}
              text={
                <>
                  {item.description ? <span>{item.description}</span> : null}
                  {item.repo ? <code className="cm-news-repo">{item.repo}</code> : null}
                  {item.stars !== null ? <span>{countLabel(item.stars, ['star', 'stars'], 'yıldız')}</span> : null}
                </>
              }
              target={newsTarget(item)}
              opener={opener}
              canOpen={canOpen}
            />
          </li>
        ))}
      </ul>
      {hidden > 0 ? (
        <Button variant="ghost" size="sm" leadingIcon={<ChevronDown aria-hidden />} onClick={() => setExpanded(true)}>
          {mcp ? countLabel(hidden, ['more MCP server', 'more MCP servers'], 'MCP daha') : countLabel(hidden, ['more skill', 'more skills'], 'skill daha')}
        </Button>
      ) : null}
    </>
  );
}

function GroupBody({ group, opener, canOpen }: NewsGroupProps): ReactNode {
  const lead = group.items[0] as NewsItem;
  const target = newsTarget(lead);
  const card = (title: string, text: ReactNode, action?: string, cardLead?: ReactNode) => (
    <OpenCard lead={cardLead} title={title} text={text} target={target} action={action} opener={opener} canOpen={canOpen} />
  );
  const price = (value: number | null | undefined) => (value !== null && value !== undefined ? creditCount(value) : null);
  switch (lead.kind) {
    case 'duyuru':
      return (
        <>
          {paragraph(lead.body)}
          {lead.product?.id ? (
            card(lead.product.title, price(lead.product.price))
          ) : target ? (
            <Button variant="ghost" size="sm" disabled={!canOpen(target)} loading={opener.busy === opener.keyOf(target)} onClick={() => opener.open(target)}>
              {lead.replies !== 0 ? countLabel(lead.replies, ['comment', 'comments'], 'yorum') : pickText('Open the post', 'Gönderiyi aç')}
            </Button>
          ) : null}
        </>
      );
    case 'paket': {
      const tier = lead.tier === null ? null : lead.tier === 'zuv' ? pickText('By ZUV', 'ZUV’den') : pickText('By a publisher', 'Yayıncıdan');
      return card(lead.title ?? '', joined(price(lead.price), tier), pickText('Open bundle', 'Paketi aç'));
    }
    case 'skill':
    case 'mcp':
      return <ToolCards group={group} opener={opener} canOpen={canOpen} />;
    case 'urun':
    case 'surum': {
      const productPrice = price(lead.product?.price);
      const version = lead.kind === 'surum' && lead.version ? `v${lead.version}` : null;
      return (
        <>
          {paragraph(lead.note)}
          <BenchLine bench={lead.bench} />
          {card(lead.product?.title ?? '', joined(version, productPrice))}
        </>
      );
    }
    case 'repo':
      return card(lead.repo || lead.slug || '', joined('GitHub', lead.stars !== null ? countLabel(lead.stars, ['star', 'stars'], 'yıldız') : null));
    case 'guncelleme':
      return (
        <>
          {paragraph(lead.note)}
          <BenchLine bench={lead.bench} />
          {card(lead.title || lead.slug || '', lead.version ? `v${lead.version.replace(/^[vV]/, '')}` : null)}
        </>
      );
    case 'topluluk':
      return card(
        lead.name || lead.slug || '',
        joined(lead.about, countLabel(lead.members ?? 0, ['member', 'members'], 'üye'), lead.visibility !== null ? visibilityLabel(lead.visibility) : null),
        pickText('Open community', 'Topluluğu aç'),
        <CommunityAvatar name={lead.name || '?'} path={lead.avatar} size={40} />,
      );
    default:
      return null;
  }
}

export function NewsGroupEntry(props: NewsGroupProps) {
  const kind = props.group.items[0]?.kind ?? '';
  return (
    <li className="cm-news-entry" data-kind={kind}>
      <span className="cm-news-icon">
        <KindIcon kind={kind} />
      </span>
      <div className="cm-news-main">
        <Heading group={props.group} />
        <GroupBody {...props} />
      </div>
    </li>
  );
}
