// The community hub: its header by section, the flash line, the community opened from a section
// (shown only while that section is current) and the section's screen. In a plain browser the
// body is the notice that the live community is in the desktop app.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { isDesktop } from '../../ipc';
import type { CommunityCard } from '../../ipc/community-types';
import { useSlots, type ScreenSlotProps } from '../../shell/frame/slot-contract';
import { channelLabel } from '../../shell/site-kit/channel-labels';
import { Button, EmptyState } from '../../ui';
import type { CommunityLinkRoute, CommunityTab } from './community-link';
import { CommunityCreateDialog } from './create-dialog';
import { Directory } from './directory';
import { MyCommunities } from './my-communities';
import { CommunityPage } from './page/community-page';
import { ReportDialog, useReportTarget } from './report-dialog';
import './communities.css';

export const FLASH_MS = 6000;

type HubSection = 'discussions' | 'communities' | 'mine' | 'comments';

export interface OpenCommunity {
  key: string;
  name: string | null;
  tab: CommunityTab | null;
  topic: string | null;
  from: 'communities' | 'mine';
}

function sectionOf(value: unknown): HubSection {
  return value === 'communities' || value === 'mine' || value === 'comments' ? value : 'discussions';
}

function routeOf(value: unknown): CommunityLinkRoute | null {
  return typeof value === 'object' && value !== null && typeof (value as { kind?: unknown }).kind === 'string' ? (value as CommunityLinkRoute) : null;
}

function openedBy(route: CommunityLinkRoute | null): OpenCommunity | null {
  if (route?.kind !== 'community') return null;
  return { key: route.slug, name: null, tab: route.tab ?? null, topic: route.topic ?? null, from: 'communities' };
}

/** A status line that clears itself `FLASH_MS` after it was last set. */
function useFlash(): [string, (text: string) => void] {
  const [text, setText] = useState('');
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const flash = useCallback((next: string) => {
    if (timer.current !== null) clearTimeout(timer.current);
    setText(next);
    timer.current = setTimeout(() => setText(''), FLASH_MS);
  }, []);
  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );
  return [text, flash];
}

function eyebrowOf(section: HubSection): string {
  switch (section) {
    case 'communities':
      return pickText('Communities', 'Topluluklar');
    case 'mine':
      return pickText('My communities', 'Topluluklarım');
    case 'comments':
      return pickText('Skill comments', 'Skill yorumları');
    default:
      return pickText('Discussions', 'Tartışmalar');
  }
}

function DesktopOnlyNotice() {
  return (
    <EmptyState
      className="cm-desktop-only"
      title={pickText('Live community is available in the desktop app', 'Canlı topluluk masaüstü uygulamasında')}
      body={pickText(
        'Discussions, communities and skill comments load inside the ZUV skills desktop app, where you can also post, reply, chat and vote.',
        'Tartışmalar, topluluklar ve skill yorumları ZUV skills masaüstü uygulamasında yüklenir; orada konu açıp yanıtlayabilir, sohbet edebilir ve oy verebilirsin.',
      )}
    />
  );
}

/** A topic posted from the hub's composer, as far as the hub reads it. */
interface PostedTopic {
  id: string;
  channel: string;
}

export function CommunityHub(props: ScreenSlotProps) {
  useLanguage();
  const slots = useSlots();
  const section = sectionOf(props.section);
  const onSection = typeof props.onSection === 'function' ? (props.onSection as (id: string) => void) : () => undefined;
  const [open, setOpen] = useState<OpenCommunity | null>(() => openedBy(routeOf(props.route)));
  const [flash, setFlash] = useFlash();
  const requestSignIn = typeof props.requestSignIn === 'function' ? (props.requestSignIn as () => unknown) : () => undefined;
  const requestVerification = typeof props.requestVerification === 'function' ? (props.requestVerification as () => unknown) : () => undefined;
  const [creating, setCreating] = useState(false);
  const { target: reporting, setTarget: setReporting, reportDiscussion } = useReportTarget();
  const [composing, setComposing] = useState(false);
  const [posted, setPosted] = useState<PostedTopic[]>([]);
  const [focus, setFocus] = useState<string | null>(() => {
    const route = routeOf(props.route);
    return route?.kind === 'forum-topic' ? route.id : null;
  });
  const aboutCommunities = section === 'communities' || section === 'mine';
  const pageShown = open !== null && open.from === section;

  const openCard = (card: CommunityCard, from: OpenCommunity['from'], tab: CommunityTab | null = null) =>
    setOpen({ key: card.slug || card.id, name: card.name, tab, topic: null, from });

  let body;
  if (!isDesktop) {
    body = <DesktopOnlyNotice />;
  } else if (pageShown) {
    body = (
      <CommunityPage
        key={open.key}
        communityKey={open.key}
        tab={open.tab}
        topic={open.topic}
        backLabel={open.from === 'mine' ? pickText('My communities', 'Topluluklarım') : pickText('All communities', 'Tüm topluluklar')}
        onBack={() => setOpen(null)}
        flash={setFlash}
        requestSignIn={() => void requestSignIn()}
        requestVerification={() => void requestVerification()}
      />
    );
  } else if (section === 'communities') {
    body = <Directory onOpen={(card) => openCard(card, 'communities')} onDiscussions={() => onSection('discussions')} />;
  } else if (section === 'mine') {
    body = (
      <MyCommunities
        onOpen={(card, tab) => openCard(card, 'mine', tab)}
        onBrowse={() => onSection('communities')}
        onSignIn={() => void requestSignIn()}
        flash={setFlash}
      />
    );
  } else if (section === 'comments') {
    body = <slots.SkillComments />;
  } else {
    body = <slots.TopicList posted={posted} focus={focus} />;
  }

  return (
    <div className="dk-page cm-hub">
      {pageShown && isDesktop ? null : (
        <header className="dk-page-head cm-head">
          <p className="cm-eyebrow">{eyebrowOf(section)}</p>
          <h1 className="dk-page-title" id="cm-title" tabIndex={-1}>
            {pickText('Community', 'Topluluk')}
          </h1>
          <p className="dk-page-lede">
            {aboutCommunities
              ? pickText(
                  'Groups around agents and fields. Join one to read its topics, talk in its chat and meet its members.',
                  'Ajanlar ve alanlar etrafında gruplar. Birine katıl; konularını oku, sohbetinde konuş, üyeleriyle tanış.',
                )
              : pickText('Questions, setups and tips from people using ZUV. Read, reply and vote right here.', 'ZUV kullananlardan sorular, kurulumlar ve ipuçları. Burada oku, yanıtla ve oy ver.')}
          </p>
          {isDesktop && aboutCommunities ? (
            <Button variant="primary" className="cm-create-button" onClick={() => setCreating(true)}>
              {pickText('Create community', 'Topluluk kur')}
            </Button>
          ) : null}
          {isDesktop && !aboutCommunities ? (
            <Button variant="primary" className="cm-create-button" aria-haspopup="dialog" onClick={() => setComposing(true)}>
              {pickText('New topic', 'Yeni konu')}
            </Button>
          ) : null}
        </header>
      )}
      <slots.DiscussionState onSignIn={() => void requestSignIn()} onReport={reportDiscussion}>
        <p className="cm-flash" role="status" aria-live="polite">
          {flash}
        </p>
        {body}
        {isDesktop ? (
          <slots.TopicComposer
            open={composing}
            onClose={() => setComposing(false)}
            onSignIn={() => void requestSignIn()}
            onPosted={(topic: PostedTopic) => {
              setPosted((now) => [topic, ...now]);
              setFocus(topic.id);
              const label = channelLabel(topic.channel);
              setFlash(pickText(`Your topic is posted in ${label}.`, `Konun ${label} kanalında paylaşıldı.`));
            }}
          />
        ) : null}
      </slots.DiscussionState>
      <ReportDialog target={reporting} onClose={() => setReporting(null)} onDone={setFlash} onSignIn={() => void requestSignIn()} />
      {isDesktop ? (
        <CommunityCreateDialog
          open={creating}
          onClose={() => setCreating(false)}
          onSignIn={() => void requestSignIn()}
          onCreated={(created) => {
            setFlash(pickText(`${created.name} is ready. You are its founder.`, `${created.name} hazır. Kurucusu sensin.`));
            setOpen({ key: created.slug || created.id, name: created.name, tab: null, topic: null, from: 'communities' });
            onSection('communities');
          }}
        />
      ) : null}
    </div>
  );
}
