// The page both source views share: the hero with the install rail, the main column with the
// banners and the section, and the aside with the About card, the update notes and "Before
// installing". The title takes the focus on opening; a later change of section brings the
// section's top back under the chrome; the rail's visibility goes to the tool page.
import { type ReactNode, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { Heart } from 'lucide-react';
import type { Item } from '../../ipc';
import { pickText } from '../../i18n';
import { Avatar, Button, IconButton, LabelBadge, OutsideText } from '../../ui';
import { type Fact, FactList } from './fact-list';
import { beforeInstallingAdvice, installTrustKind, installTrustText } from './install-trust';
import { DESCRIPTION_FOLD, kickerAround } from './item-text';
import { chromeHeight, jumpToSectionTop, pageScroller } from './page-scroller';

export interface HeroStat {
  label: string;
  value: string;
  title?: string;
}

export interface ToolPageFrameProps {
  item: Item;
  title: string;
  summary: string;
  favorite: boolean;
  onToggleFavorite: () => void;
  /** More badges beside the trust and type badges (a version). */
  badges?: ReactNode;
  stats: readonly HeroStat[];
  rail?: ReactNode;
  onRailVisible?: (visible: boolean) => void;
  section: string;
  banners?: ReactNode;
  busy: boolean;
  children: ReactNode;
  aboutFacts: readonly Fact[];
  aboutLink: ReactNode;
  stamp: string | null;
  /** The item's update notes card, supplied by its own part of the interface. */
  updateNotes?: ReactNode;
}

/** The owner shown as the avatar: the repository's owner, else the author, else the name. */
function avatarOwner(item: Item): string {
  const owner = item.repo.includes('/') ? (item.repo.split('/')[0] ?? '') : '';
  return owner || item.author || item.name;
}

function FoldedSummary({ text }: { text: string }) {
  const [open, setOpen] = useState(false);
  const folds = text.length > DESCRIPTION_FOLD;
  const shown = folds && !open ? `${text.slice(0, DESCRIPTION_FOLD).trimEnd()}…` : text;
  return (
    <div className="sv-summary">
      <p>
        <OutsideText text={shown} />
      </p>
      {folds ? (
        <Button variant="ghost" size="sm" aria-expanded={open} onClick={() => setOpen(!open)}>
          {open ? pickText('Show less', 'Daha az göster') : pickText('Show more', 'Devamını göster')}
        </Button>
      ) : null}
    </div>
  );
}

/** The kicker, "Skill by author", with the author's name isolated. */
function Kicker({ item }: { item: Item }) {
  const { before, after } = kickerAround(item);
  return (
    <p className="sv-kicker">
      {before}
      <OutsideText text={item.author} />
      {after}
    </p>
  );
}

function useRailVisibility(rail: HTMLElement | null, onRailVisible: ((visible: boolean) => void) | undefined): void {
  const report = useRef(onRailVisible);
  useLayoutEffect(() => {
    report.current = onRailVisible;
  });
  useEffect(() => {
    if (!rail) return;
    const target = rail.querySelector('.dt-primary') ?? rail;
    const scroller = pageScroller(rail);
    const root = scroller === document.scrollingElement ? null : scroller;
    const observer = new IntersectionObserver(
      (entries) => {
        const entry = entries.at(-1);
        if (entry) report.current?.(entry.isIntersecting);
      },
      { root, rootMargin: `-${chromeHeight()}px 0px 0px 0px` },
    );
    observer.observe(target);
    return () => {
      observer.disconnect();
      report.current?.(true);
    };
  }, [rail]);
}

export function ToolPageFrame(props: ToolPageFrameProps) {
  const { item } = props;
  const title = useRef<HTMLHeadingElement>(null);
  const sectionElement = useRef<HTMLElement>(null);
  const [rail, setRail] = useState<HTMLDivElement | null>(null);
  const shownSection = useRef(props.section);
  const trustKind = installTrustKind(item);
  const trust = installTrustText(trustKind);

  useEffect(() => {
    title.current?.focus({ preventScroll: true });
  }, []);

  useLayoutEffect(() => {
    if (shownSection.current === props.section) return;
    shownSection.current = props.section;
    if (sectionElement.current) jumpToSectionTop(sectionElement.current);
  }, [props.section]);

  useRailVisibility(rail, props.onRailVisible);

  const favoriteLabel = props.favorite
    ? pickText('Remove from favorites', 'Favorilerden çıkar')
    : pickText('Add to favorites', 'Favorilere ekle');

  return (
    <article className="sv-page" data-item={item.id}>
      <header className="sv-hero">
        <div className="sv-hero-main">
          <Avatar owner={avatarOwner(item)} size={64} className="sv-hero-avatar" />
          <div className="sv-hero-text">
            <Kicker item={item} />
            <div className="sv-title-row">
              <h1 className="sv-title" tabIndex={-1} ref={title}>
                <OutsideText text={props.title} />
              </h1>
              <IconButton
                className="sv-favorite"
                label={favoriteLabel}
                tooltip
                aria-pressed={props.favorite}
                icon={<Heart size={18} aria-hidden fill={props.favorite ? 'currentColor' : 'none'} />}
                onClick={props.onToggleFavorite}
              />
            </div>
            <div className="sv-badges">
              {item.repo !== '' ? <OutsideText className="sv-repo" text={item.repo} /> : null}
              <LabelBadge tone={trustKind === 'unverified' ? 'warning' : 'success'} title={trust.detail} data-trust={trustKind}>
                {trust.label}
              </LabelBadge>
              <LabelBadge tone="outline" kind={item.type === 'mcp' ? 'mcp' : 'skill'} />
              {props.badges}
            </div>
            <FoldedSummary key={props.summary} text={props.summary} />
          </div>
        </div>
        <dl className="sv-stats">
          {props.stats.map((stat) => (
            <div key={stat.label} className="sv-stat">
              <dt>{stat.label}</dt>
              <dd title={stat.title}>
                <OutsideText text={stat.value} />
              </dd>
            </div>
          ))}
        </dl>
        <div className="dt-hero-rail sv-rail" ref={setRail}>
          {props.rail}
        </div>
      </header>
      <div className="sv-body">
        <div className="sv-main">
          {props.banners}
          <section className="sv-section" ref={sectionElement} aria-busy={props.busy} data-section={props.section}>
            {props.children}
          </section>
        </div>
        <aside className="sv-aside" aria-label={pickText('About this tool', 'Bu araç hakkında')}>
          <h2 className="sv-aside-title">{pickText('About this tool', 'Bu araç hakkında')}</h2>
          <div className="sv-card" data-card="about">
            <h3>{pickText('About', 'Hakkında')}</h3>
            <FactList facts={props.aboutFacts} />
            <div className="sv-card-link">{props.aboutLink}</div>
          </div>
          {props.updateNotes ?? null}
          <div className="sv-card" data-card="before-installing">
            <h3>{pickText('Before installing', 'Kurmadan önce')}</h3>
            <p>
              <strong>{trust.label}.</strong> {trust.detail}
            </p>
            <p>{beforeInstallingAdvice(item)}</p>
          </div>
          {props.stamp !== null ? <p className="sv-stamp">{props.stamp}</p> : null}
        </aside>
      </div>
    </article>
  );
}
