// The developer portal's Updates section: the developer's announced updates with their review
// state, and the form that announces a new version of one of their skills.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { desktopApi } from '../../ipc';
import type { Item } from '../../ipc/types';
import type { UpdateRow } from '../../ipc/update-types';
import { siteAnnounceUpdate, siteMyUpdates } from '../../ipc/site-updates';
import { toSiteError } from '../../ipc/site-call';
import { siteErrorText } from '../../ipc/site-errors';
import { pickText, useLanguage } from '../../i18n';
import { Button, FormField, LabelBadge, Select, TextField } from '../../ui';
import {
  checkAnnouncement,
  failureFields,
  NOTE_MAX,
  repoQuery,
  reposToQuery,
  reviewBadge,
  skillOptions,
  VERSION_MAX,
  type FieldErrors,
} from './developer-rules';
import { keyName } from './skill-key';
import { rowTime, updateDate } from './update-time';
import './updates.css';

type ListState = { status: 'loading' } | { status: 'ready'; rows: readonly UpdateRow[] } | { status: 'offline' } | { status: 'hidden' };

const NO_ROWS: readonly UpdateRow[] = [];

type CatalogItems = readonly Pick<Item, 'id' | 'name' | 'repo'>[];

/** The catalogue skills of the repositories; a failed query counts as none. */
function useRepoSkills(repos: readonly string[]): CatalogItems {
  const wanted = reposToQuery(repos).join('\n');
  const [found, setFound] = useState<CatalogItems>([]);
  useEffect(() => {
    let shown = true;
    const list = wanted === '' ? [] : wanted.split('\n');
    void Promise.all(list.map((repo) => desktopApi.query(repoQuery(repo)).then((page) => page.items, () => []))).then((pages) => {
      if (shown) setFound(pages.flat());
    });
    return () => {
      shown = false;
    };
  }, [wanted]);
  return found;
}

function entryLine(row: UpdateRow): string {
  const at = rowTime(row.at);
  return [at === null ? '' : updateDate(at), row.note?.trim() ?? ''].filter((part) => part !== '').join(' · ');
}

export function DeveloperUpdates({ repos }: { repos: string[] }) {
  useLanguage();
  const [list, setList] = useState<ListState>({ status: 'loading' });
  const [reload, setReload] = useState(0);
  const [open, setOpen] = useState(false);
  const [skill, setSkill] = useState('');
  const [version, setVersion] = useState('');
  const [note, setNote] = useState('');
  const [errors, setErrors] = useState<FieldErrors>({});
  const [alert, setAlert] = useState('');
  const [status, setStatus] = useState('');
  const [sending, setSending] = useState(false);
  const announceButton = useRef<HTMLButtonElement>(null);
  const skillField = useRef<HTMLButtonElement>(null);
  const versionField = useRef<HTMLInputElement>(null);
  const focusAfterOpen = useRef<'open' | 'close' | null>(null);

  useEffect(() => {
    let shown = true;
    setList((now) => (now.status === 'ready' ? now : { status: 'loading' }));
    siteMyUpdates().then(
      (rows) => shown && setList({ status: 'ready', rows }),
      (failure: unknown) => {
        if (!shown) return;
        const kind = toSiteError(failure).kind;
        setList({ status: kind === 'offline' || kind === 'timeout' ? 'offline' : 'hidden' });
      },
    );
    return () => {
      shown = false;
    };
  }, [reload]);

  const found = useRepoSkills(repos);
  const own = list.status === 'ready' ? list.rows : NO_ROWS;
  const options = useMemo(() => skillOptions(repos, found, own), [repos, found, own]);
  const onlyOption = options.length === 1 ? options[0]?.key : undefined;
  const chosen = skill !== '' && options.some((option) => option.key === skill) ? skill : (onlyOption ?? '');

  useEffect(() => {
    const focus = focusAfterOpen.current;
    focusAfterOpen.current = null;
    if (focus === 'open') (chosen !== '' ? versionField.current : skillField.current)?.focus();
    if (focus === 'close') announceButton.current?.focus();
    // Only the opening and closing of the form move the focus.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open]);

  const openForm = useCallback(() => {
    setStatus('');
    focusAfterOpen.current = 'open';
    setOpen(true);
  }, []);

  const closeForm = () => {
    setErrors({});
    setAlert('');
    focusAfterOpen.current = 'close';
    setOpen(false);
  };

  const send = async () => {
    const found = checkAnnouncement({ skill: chosen, version, note });
    setErrors(found);
    setAlert('');
    if (Object.keys(found).length > 0) return;
    setSending(true);
    try {
      const answer = await siteAnnounceUpdate({ skill: chosen, version, note: note.trim() });
      setVersion('');
      setNote('');
      setErrors({});
      focusAfterOpen.current = 'close';
      setOpen(false);
      setStatus(
        pickText(
          `Version ${answer.version} was sent for review. It appears on the skill’s page once it is approved.`,
          `${answer.version} sürümü incelemeye gönderildi. Onaylanınca skill’in sayfasında görünür.`,
        ),
      );
      setReload((count) => count + 1);
    } catch (failure) {
      const error = toSiteError(failure);
      const marked = failureFields(error);
      setErrors(marked);
      if (Object.keys(marked).length === 0) setAlert(siteErrorText(error));
    } finally {
      setSending(false);
    }
  };

  if (list.status === 'hidden') return null;
  const noteLength = note.trim().length;

  return (
    <section className="up-dev" aria-labelledby="up-dev-title">
      <div className="up-dev-head">
        <h2 id="up-dev-title">{pickText('Updates', 'Güncellemeler')}</h2>
        {!open && list.status === 'ready' ? (
          <Button ref={announceButton} variant="secondary" size="sm" onClick={openForm}>
            {pickText('Announce an update', 'Güncelleme bildir')}
          </Button>
        ) : null}
      </div>
      <p className="up-dev-lede">
        {pickText(
          'Tell people what changed in a skill you shared. ZUV reviews each update, then measures the new version.',
          'Paylaştığın bir skill’de neyin değiştiğini anlat. ZUV her güncellemeyi inceler, sonra yeni sürümü ölçer.',
        )}
      </p>
      {open ? (
        <form
          className="up-dev-form"
          noValidate
          onSubmit={(event) => {
            event.preventDefault();
            void send();
          }}
        >
          <FormField
            label="Skill"
            error={errors.skill}
            help={
              options.length === 0
                ? pickText(
                    'Skills you shared from GitHub show up here once they are listed in the catalog.',
                    'GitHub’dan paylaştığın skill’ler katalogda listelenince burada görünür.',
                  )
                : undefined
            }
          >
            <Select
              ref={skillField}
              value={chosen}
              onValueChange={setSkill}
              options={options.map((option) => ({ value: option.key, label: option.name }))}
              placeholder={pickText('Choose a skill', 'Bir skill seç')}
              disabled={options.length === 0}
              invalid={errors.skill !== undefined}
              block
            />
          </FormField>
          <FormField
            label={pickText('Version', 'Sürüm')}
            error={errors.version}
            help={pickText('Leave it empty to use today’s date.', 'Bugünün tarihini kullanmak için boş bırak.')}
          >
            <TextField ref={versionField} mono placeholder="1.4.0" maxLength={VERSION_MAX} value={version} onChange={(event) => setVersion(event.target.value)} />
          </FormField>
          <FormField
            label={pickText('What changed', 'Neler değişti')}
            error={errors.note}
            help={pickText('Shown as written on the skill’s page, under Updates.', 'Skill’in sayfasında, Güncellemeler altında yazdığın gibi görünür.')}
          >
            <textarea className="up-dev-note" rows={3} value={note} onChange={(event) => setNote(event.target.value)} />
          </FormField>
          <p className="up-dev-count" data-over={noteLength > NOTE_MAX ? '' : undefined}>
            {`${noteLength} / ${NOTE_MAX}`}
          </p>
          {alert !== '' ? (
            <p className="up-dev-alert" role="alert">
              {alert}
            </p>
          ) : null}
          <div className="up-dev-actions">
            <Button type="submit" variant="primary" loading={sending} disabled={options.length === 0}>
              {pickText('Send for review', 'İncelemeye gönder')}
            </Button>
            <Button type="button" disabled={sending} onClick={closeForm}>
              {pickText('Cancel', 'Vazgeç')}
            </Button>
          </div>
        </form>
      ) : null}
      <p className="up-dev-status" role="status">
        {status}
      </p>
      {list.status === 'loading' ? <p className="up-dev-wait">{pickText('Checking your updates…', 'Güncellemelerine bakılıyor…')}</p> : null}
      {list.status === 'offline' ? (
        <p className="up-dev-offline">
          {pickText('Your updates can’t be checked while offline.', 'Çevrimdışıyken güncellemelerine bakılamıyor.')}{' '}
          <Button size="sm" onClick={() => setReload((count) => count + 1)}>
            {pickText('Try again', 'Tekrar dene')}
          </Button>
        </p>
      ) : null}
      {list.status === 'ready' && list.rows.length > 0 ? (
        <ul className="up-dev-list" aria-label={pickText('Your updates', 'Güncellemelerin')}>
          {list.rows.map((row, index) => {
            const badge = reviewBadge(row.status);
            const line = entryLine(row);
            return (
              <li key={`${row.skill}:${row.version}:${index}`} className="up-dev-entry">
                <p className="up-dev-entry-head">
                  <strong>{row.title.trim() !== '' ? row.title : keyName(row.skill)}</strong>
                  <span className="up-version">{row.version}</span>
                  <LabelBadge tone={badge.tone} data-status={row.status ?? 'unknown'}>
                    {badge.label}
                  </LabelBadge>
                </p>
                {line !== '' ? <p className="up-dev-entry-line">{line}</p> : null}
              </li>
            );
          })}
        </ul>
      ) : null}
      {list.status === 'ready' && list.rows.length === 0 && !open ? (
        <p className="up-dev-empty">{pickText('No updates announced yet.', 'Henüz güncelleme bildirmedin.')}</p>
      ) : null}
    </section>
  );
}
