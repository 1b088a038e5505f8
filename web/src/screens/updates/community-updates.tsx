// The Updates tab of a community page: the community's skill updates, with chips by skill when
// it names more than one, "Latest" on the first row of each skill, and "Open skill".
import { useCallback, useEffect, useMemo, useState } from 'react';
import { siteCommunityUpdates } from '../../ipc/site-updates';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';
import type { UpdateRow } from '../../ipc/update-types';
import { pickText, useLanguage } from '../../i18n';
import { Button, Chip, EmptyState, LabelBadge, Skeleton, type ToastTone } from '../../ui';
import { useCanOpenLink } from '../../shell/links/content-actions';
import { skillKeyTarget } from '../../shell/links/content-target';
import { useSiteLinkOpener } from '../../shell/links/site-link-opener';
import { communityErrorText, RetryNotice } from '../../shell/site-kit';
import { isProductKey, keyName } from './skill-key';
import { shownRows, shownVersion, skillsOf } from './community-rules';
import { measureBadge, scoreChange } from './update-texts';
import { autoSharedText, MeasureBadgeView, PostSection, ScoreChangeText } from './update-parts';
import { rowTime, updateDate } from './update-time';
import './updates.css';

type Loaded = { status: 'loading' } | { status: 'ready'; rows: readonly UpdateRow[] } | { status: 'error'; error: SiteErrorRecord };

const notOpened = (error: SiteErrorRecord) => error.kind === 'notFound' || error.kind === 'desktopOnly';

function UpdateItem({ row, latest, opener, canOpen }: { row: UpdateRow; latest: boolean } & Pick<RowActions, 'opener' | 'canOpen'>) {
  const name = row.title.trim() !== '' ? row.title : keyName(row.skill);
  const target = skillKeyTarget(row.skill);
  const badge = measureBadge(row.measure);
  const score = scoreChange(row);
  const product = isProductKey(row.skill);
  return (
    <li className="up-row" data-skill={row.skill}>
      <p className="up-row-head">
        <strong className="up-row-title">{name}</strong>
        <span className="up-version">{shownVersion(row.version)}</span>
        <span className="up-date">{updateDate(rowTime(row.at))}</span>
        {latest ? <LabelBadge tone="info">{pickText('Latest', 'En yeni')}</LabelBadge> : null}
        {row.auto ? <span className="up-auto">{autoSharedText()}</span> : null}
      </p>
      <p className="up-note">{row.note ?? pickText('A new version is out.', 'Yeni sürüm yayında.')}</p>
      {badge || product ? (
        <p className="up-measure">
          {product ? <LabelBadge tone="success">{pickText('Checks passed', 'Kontroller geçti')}</LabelBadge> : null}
          <MeasureBadgeView row={row} />
          {score ? <ScoreChangeText score={score} /> : null}
        </p>
      ) : null}
      <PostSection row={row} />
      <div className="up-row-actions">
        <Button
          variant="secondary"
          size="sm"
          aria-label={`${pickText('Open skill', 'Skill’i aç')}: ${name}`}
          disabled={!canOpen(target)}
          loading={target !== null && opener.busy !== null && opener.busy === opener.keyOf(target)}
          onClick={() => target && opener.open(target)}
        >
          {pickText('Open skill', 'Skill’i aç')}
        </Button>
      </div>
    </li>
  );
}

interface RowActions {
  opener: ReturnType<typeof useSiteLinkOpener>;
  canOpen: ReturnType<typeof useCanOpenLink>;
}

const NO_SIGN_IN = () => undefined;

const NO_ROWS: readonly UpdateRow[] = [];

export function UpdatesPanel({ communityId, onSignIn = NO_SIGN_IN }: { communityId: string; onSignIn?: () => void }) {
  useLanguage();
  const [loaded, setLoaded] = useState<Loaded>({ status: 'loading' });
  const [attempt, setAttempt] = useState(0);
  const [chosen, setChosen] = useState<string | null>(null);
  const [message, setMessage] = useState<{ text: string; tone: ToastTone } | null>(null);
  const say = useCallback((text: string, tone: ToastTone) => setMessage({ text, tone }), []);
  const opener = useSiteLinkOpener(onSignIn, say);
  const canOpen = useCanOpenLink();

  useEffect(() => {
    let shown = true;
    setLoaded({ status: 'loading' });
    siteCommunityUpdates(communityId).then(
      (rows) => shown && setLoaded({ status: 'ready', rows }),
      (failure: unknown) => shown && setLoaded({ status: 'error', error: toSiteError(failure) }),
    );
    return () => {
      shown = false;
    };
  }, [communityId, attempt]);

  const rows = loaded.status === 'ready' ? loaded.rows : NO_ROWS;
  const skills = useMemo(() => skillsOf(rows), [rows]);
  const shown = useMemo(() => shownRows(rows, chosen), [rows, chosen]);
  const chosenShown = chosen !== null && skills.some((skill) => skill.key === chosen) ? chosen : null;

  const body = () => {
    if (loaded.status === 'loading') {
      return (
        <ul className="up-loading" aria-label={pickText('Loading updates', 'Güncellemeler yükleniyor')} aria-busy>
          {[0, 1].map((row) => (
            <li key={row} className="up-loading-row">
              <Skeleton shape="text" width="35%" />
              <Skeleton shape="text" width="75%" />
            </li>
          ))}
        </ul>
      );
    }
    if (loaded.status === 'error') {
      if (notOpened(loaded.error)) {
        return (
          <EmptyState
            title={pickText('Updates are not available', 'Güncellemeler açılamadı')}
            body={pickText('The site has not opened this list for this community.', 'Site bu topluluk için listeyi açmadı.')}
          />
        );
      }
      return (
        <RetryNotice
          text={`${pickText('Updates could not load.', 'Güncellemeler yüklenemedi.')} ${communityErrorText(loaded.error)}`}
          onRetry={() => setAttempt((count) => count + 1)}
        />
      );
    }
    if (rows.length === 0) {
      return (
        <EmptyState
          title={pickText('No updates yet', 'Henüz güncelleme yok')}
          body={pickText('New versions appear here once they are published.', 'Yeni sürümler yayına girince burada görünür.')}
        />
      );
    }
    return (
      <>
        {skills.length > 1 ? (
          <div className="up-chips" role="group" aria-label="Skill">
            <Chip selected={chosenShown === null} onClick={() => setChosen(null)}>
              {pickText('All', 'Hepsi')}
            </Chip>
            {skills.map((skill) => (
              <Chip key={skill.key} selected={chosenShown === skill.key} onClick={() => setChosen(skill.key)}>
                {skill.name}
              </Chip>
            ))}
          </div>
        ) : null}
        <ul className="up-rows" aria-label={pickText('Updates', 'Güncellemeler')}>
          {shown.map(({ row, latest }, index) => (
            <UpdateItem key={`${row.skill}:${row.version}:${index}`} row={row} latest={latest} opener={opener} canOpen={canOpen} />
          ))}
        </ul>
      </>
    );
  };

  return (
    <div className="up-community">
      {body()}
      <p className="up-status" role="status" data-tone={message?.tone}>
        {message?.text ?? ''}
      </p>
      {opener.sheet}
    </div>
  );
}

export { UpdatesPanel as CommunityUpdatesPanel };
