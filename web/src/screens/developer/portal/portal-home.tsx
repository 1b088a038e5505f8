// The home screen: heading, the three ways to start, "Your skills" and its states.
import type { ReactNode } from 'react';
import { SITE_HOST } from '../../../config/build-settings';
import { pickText } from '../../../i18n';
import { Button, Menu, Skeleton, type MenuItem } from '../../../ui';
import { action_label, meta_line, type SkillRow } from './skill-rows';
import { StatusBadge } from './skill-view-dialog';

export type SiteListState = 'signed-out' | 'signing-in' | 'loading' | 'ready' | 'error';

export interface PortalHomeProps {
  rows: readonly SkillRow[];
  /** The site answer's state; `known` when an answer arrived once. */
  site: SiteListState;
  known: boolean;
  headingRef: (element: HTMLHeadingElement | null) => void;
  rowRef: (key: string, element: HTMLElement | null) => void;
  onStart: (source: 'github' | 'write') => void;
  importItems: readonly MenuItem[];
  onOpenRow: (row: SkillRow) => void;
  onReload: () => void;
  onSignIn: () => void;
  updates: ReactNode;
}

function StartButton({ title, text, onClick }: { title: string; text: string; onClick?: () => void }) {
  return (
    <button type="button" className="dv-start" onClick={onClick}>
      <span className="dv-start-title">{title}</span>
      <span className="dv-start-text">{text}</span>
    </button>
  );
}

function SkillList(props: PortalHomeProps) {
  const { rows, site, known } = props;
  const checking = site === 'loading' && !known;
  return (
    <>
      {rows.length > 0 ? (
        <ul className="dv-rows">
          {rows.map((row) => (
            <li key={row.key} className="dv-row" ref={(element) => props.rowRef(row.key, element)} tabIndex={-1} data-key={row.key}>
              <div className="dv-row-text">
                <span className="dv-row-title">{row.title}</span>
                <span className="dv-row-meta">{meta_line(row)}</span>
              </div>
              <StatusBadge row={row} />
              <Button size="sm" variant={row.action === 'view' ? 'secondary' : 'primary'} aria-label={`${action_label(row.action)}: ${row.title}`} onClick={() => props.onOpenRow(row)}>
                {action_label(row.action)}
              </Button>
            </li>
          ))}
        </ul>
      ) : site !== 'loading' && site !== 'signing-in' ? (
        <p className="dv-empty">{pickText('Skills you write, import or share show up here, with what happens to them.', 'Yazdığın, içe aktardığın ya da paylaştığın skill’ler, başlarına gelenlerle birlikte burada görünür.')}</p>
      ) : null}
      {checking ? (
        <div className="dv-loading" role="status" aria-label={pickText(`Checking ${SITE_HOST}`, `${SITE_HOST} kontrol ediliyor`)}>
          <Skeleton shape="block" height={56} />
          <Skeleton shape="block" height={56} />
        </div>
      ) : null}
      {site === 'error' ? (
        <p className="dv-line">
          {pickText(`Couldn’t check ${SITE_HOST} for the skills you shared.`, `Paylaştığın skill’ler için ${SITE_HOST} kontrol edilemedi.`)}{' '}
          <Button size="sm" variant="ghost" onClick={props.onReload}>
            {pickText('Try again', 'Tekrar dene')}
          </Button>
        </p>
      ) : null}
      {site === 'signed-out' ? (
        <p className="dv-line">
          {pickText('Shared skills before? Sign in to see them here.', 'Daha önce skill paylaştın mı? Burada görmek için giriş yap.')}{' '}
          <Button size="sm" variant="ghost" onClick={props.onSignIn}>
            {pickText('Sign in', 'Giriş yap')}
          </Button>
        </p>
      ) : null}
    </>
  );
}

export function PortalHome(props: PortalHomeProps) {
  const signedIn = props.site === 'loading' || props.site === 'ready' || props.site === 'error';
  return (
    <div className="dv-home">
      <header className="dv-head">
        <h1 ref={props.headingRef} tabIndex={-1}>
          {pickText('Developer portal', 'Geliştirici portalı')}
        </h1>
        <p>
          {pickText(
            'A skill is a short set of written instructions that teaches an AI agent to do one job well. Share yours with everyone who uses ZUV skills.',
            'Skill, bir yapay zekâ ajanına tek bir işi iyi yapmayı öğreten kısa, yazılı bir talimat setidir. Seninkini ZUV skills kullanan herkesle paylaş.',
          )}
        </p>
      </header>
      <div className="dv-starts">
        <StartButton
          title={pickText('Share a skill from GitHub', 'GitHub’dan skill paylaş')}
          text={pickText('It’s already in a public repository. Paste the link and you’re done.', 'Zaten herkese açık bir depoda. Bağlantıyı yapıştır, bu kadar.')}
          onClick={() => props.onStart('github')}
        />
        <StartButton
          title={pickText('Write a new skill', 'Yeni skill yaz')}
          text={pickText('Start from a short example and write it here, step by step.', 'Kısa bir örnekle başla ve burada adım adım yaz.')}
          onClick={() => props.onStart('write')}
        />
        <Menu
          label={pickText('Import', 'İçe aktar')}
          items={props.importItems}
          trigger={
            <button type="button" className="dv-start">
              <span className="dv-start-title">{pickText('Import a SKILL.md or folder', 'SKILL.md ya da klasör içe aktar')}</span>
              <span className="dv-start-text">{pickText('Bring in a skill you already have on this computer.', 'Bu bilgisayarda zaten olan bir skill’i getir.')}</span>
            </button>
          }
        />
      </div>
      <section className="dv-skills" aria-labelledby="dv-skills-heading">
        <h2 id="dv-skills-heading">{pickText('Your skills', 'Skill’lerin')}</h2>
        <SkillList {...props} />
      </section>
      {signedIn ? props.updates : null}
    </div>
  );
}
