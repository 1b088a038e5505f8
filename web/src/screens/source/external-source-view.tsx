// The source of an item listed on a registry (the skills registry or the MCP registry): the
// record's document or summary, its endpoints and packages, and where it is listed.
import { type ReactNode, useEffect, useState, useSyncExternalStore } from 'react';
import type { SourceAnswer } from '../../ipc';
import { pickText, useLanguage } from '../../i18n';
import { DocumentText } from '../../shell/document';
import { DocumentLink } from '../../shell/links';
import { EmptyState, LabelBadge, OutsideText } from '../../ui';
import { Banner } from './banner';
import { CopyButton } from './copy-button';
import { countText, dateText, registrySeconds, shownAddress, stampText } from './display';
import { FailurePanel } from './failure-panel';
import { type Fact, FactList } from './fact-list';
import { LoadingPanel } from './loading-panel';
import { RefreshButton } from './refresh-button';
import { SectionHead } from './section-head';
import { type ExternalData, type SourceReader, failureText, readExternal } from './source-data';
import { SKILLS_REGISTRY_HOST, namesSkillsRegistry } from './source-links';
import { ObservableState } from './observable-state';
import type { SourceViewProps } from './source-view-props';
import type { HeroStat } from './tool-page-frame';
import { ToolPageFrame } from './tool-page-frame';
import { typeLabel } from './item-text';

interface ExternalState {
  answer: SourceAnswer | null;
  error: string;
}

/**
 * The registry record of one item: read on opening and on every refresh, `refresh` from the
 * first refresh on. Each read takes a number; only the newest read's answer counts, and none
 * while the screen is closed.
 */
class ExternalSource extends ObservableState<ExternalState> {
  private round = 0;
  private refreshes = 0;
  private started = false;

  constructor(
    private readonly id: string,
    private readonly read: SourceReader,
  ) {
    super({ answer: null, error: '' });
  }

  private set(next: ExternalState): void {
    this.replace(next);
  }

  open(): void {
    this.closed = false;
    if (this.started) return;
    this.started = true;
    this.fetch();
  }

  close(): void {
    this.closed = true;
  }

  refresh(): void {
    this.refreshes += 1;
    this.fetch();
  }

  private fetch(): void {
    const round = ++this.round;
    this.set({ answer: null, error: '' });
    this.read(this.id, 'external', '', '', 1, this.refreshes > 0).then(
      (answer) => {
        if (round === this.round) this.set({ answer, error: '' });
      },
      (failure: unknown) => {
        if (round === this.round) this.set({ answer: null, error: failureText(failure) });
      },
    );
  }
}

function useExternalSource(id: string, read: SourceReader): [ExternalState, ExternalSource] {
  const [source] = useState(() => new ExternalSource(id, read));
  useEffect(() => {
    source.open();
    return () => source.close();
  }, [source]);
  return [useSyncExternalStore(source.subscribe, source.snapshot), source];
}

function listedOn(clawhub: boolean): string {
  return clawhub ? SKILLS_REGISTRY_HOST : 'MCP Registry';
}

function statusText(status: string): string {
  return status === 'active' ? pickText('Active', 'Etkin') : status;
}

function AddressLink({ url }: { url: string }) {
  return <DocumentLink className="sv-link" href={url} content={<OutsideText text={shownAddress(url)} />} />;
}

function Endpoints({ data, clawhub }: { data: ExternalData; clawhub: boolean }) {
  const facts: Fact[] = [{ label: pickText('Listed on', 'Kaynak'), value: listedOn(clawhub) }];
  if (data.status !== null) facts.push({ label: pickText('Status', 'Durum'), value: statusText(data.status) });
  if (data.repository !== null) facts.push({ label: pickText('Repository', 'Depo'), value: <AddressLink url={data.repository} /> });
  if (data.website !== null) facts.push({ label: pickText('Website', 'Web sitesi'), value: <AddressLink url={data.website} /> });
  facts.push({ label: pickText('License', 'Lisans'), value: data.license ?? pickText('Unspecified', 'Belirtilmemiş') });
  const nothing = data.remotes.length === 0 && data.packages.length === 0 && data.repository === null;
  return (
    <div className="sv-source">
      {data.remotes.length > 0 ? (
        <div className="sv-group" data-group="endpoints">
          <h3>{pickText('Endpoints', 'Bağlantı adresleri')}</h3>
          <ul className="sv-addresses">
            {data.remotes.map((remote, index) => (
              <li key={`${remote.url}-${index}`}>
                <LabelBadge tone="outline">
                  <OutsideText text={remote.type ?? 'remote'} />
                </LabelBadge>
                <code>
                  <OutsideText text={remote.url} />
                </code>
                <CopyButton text={remote.url} />
              </li>
            ))}
          </ul>
          <p className="sv-section-note">
            {pickText('Installing adds this endpoint to the agent’s MCP config.', 'Kurulum bu adresi ajanının MCP ayarına ekler.')}
          </p>
        </div>
      ) : null}
      {data.packages.length > 0 ? (
        <div className="sv-group" data-group="packages">
          <h3>{pickText('Packages', 'Paketler')}</h3>
          <ul className="sv-addresses">
            {data.packages.map((found, index) => (
              <li key={`${found.identifier ?? ''}-${index}`}>
                <LabelBadge tone="outline">
                  <OutsideText text={found.registryType ?? pickText('package', 'paket')} />
                </LabelBadge>
                <code>
                  <OutsideText text={`${found.identifier ?? ''}${found.version !== null ? `@${found.version}` : ''}`} />
                </code>
                {found.identifier !== null ? <CopyButton text={found.identifier} /> : null}
              </li>
            ))}
          </ul>
          <p className="sv-section-note">
            {pickText(
              'One-click MCP installs use the remote endpoint when there is one; local packages are not installed in this version.',
              'Tek tıkla MCP kurulumu varsa uzak adresi kullanır; yerel paketler bu sürümde kurulmaz.',
            )}
          </p>
        </div>
      ) : null}
      <FactList facts={facts} className="sv-facts sv-facts-wide" />
      {nothing ? (
        <EmptyState
          title={pickText('No endpoints or packages listed.', 'Listelenmiş adres veya paket yok.')}
          body={pickText('The publisher’s entry has the remaining details.', 'Diğer ayrıntılar yayıncının kaydında.')}
        />
      ) : null}
    </div>
  );
}

function heroStats(data: ExternalData | null, clawhub: boolean, license: string | null): HeroStat[] {
  const updated = data?.updatedAt !== null && data?.updatedAt !== undefined ? dateText(registrySeconds(data.updatedAt)) : null;
  const withUpdated = (stats: HeroStat[]) => (updated !== null ? [...stats, { label: pickText('Updated', 'Güncellendi'), value: updated }] : stats);
  const count = (value: unknown) => countText(value);
  if (clawhub && data?.stats) {
    const stat = (label: string, value: unknown): HeroStat => {
      const shown = count(value);
      return { label, value: shown.text, title: shown.title };
    };
    return withUpdated([
      stat(pickText('Downloads', 'İndirme'), data.stats.downloads),
      stat(pickText('Installs', 'Kurulum'), data.stats.installs ?? data.stats.installsAllTime),
      stat(pickText('Stars', 'Yıldız'), data.stats.stars),
      { label: pickText('Version', 'Sürüm'), value: data.version ?? '—' },
    ]);
  }
  return withUpdated([
    { label: pickText('License', 'Lisans'), value: license ?? '—' },
    { label: pickText('Version', 'Sürüm'), value: data?.version ?? '—' },
    { label: pickText('Listed on', 'Kaynak'), value: listedOn(clawhub) },
  ]);
}

export function ExternalSourceView({ item, favorite, onToggleFavorite, section, rail, onRailVisible, read, updateNotes }: SourceViewProps) {
  useLanguage();
  const [{ answer, error }, source] = useExternalSource(item.id, read);
  const data = answer ? readExternal(answer.data) : null;
  const clawhub = data?.kind === 'clawhub' || namesSkillsRegistry(item.source);
  const busy = answer === null && error === '';
  const license = data?.license ?? (item.license !== null && item.license !== '' ? item.license : null);
  const refresh = () => source.refresh();
  const refreshButton = <RefreshButton busy={busy} onRefresh={refresh} />;
  const summary = data?.summary ?? item.description;

  let content: ReactNode;
  if (error !== '') {
    content = (
      <FailurePanel
        title={pickText('Content is unavailable', 'İçerik şu an yüklenemedi')}
        body={pickText(
          'Check your connection and try again. The catalog description is shown above.',
          'Bağlantını kontrol edip tekrar deneyebilirsin. Katalog açıklaması yukarıda.',
        )}
        detail={error}
        onRetry={refresh}
      />
    );
  } else if (data === null) {
    content = <LoadingPanel label={pickText('Loading content…', 'İçerik yükleniyor…')} />;
  } else if (section === 'source') {
    content = <Endpoints data={data} clawhub={clawhub} />;
  } else {
    content = (
      <>
        {data.readme !== null ? <DocumentText text={data.readme} base={item.source} /> : <p className="sv-plain">{summary}</p>}
        {data.changelog !== null ? (
          <div className="sv-group" data-group="changelog">
            <h3>{pickText('Latest release notes', 'Son sürüm notları')}</h3>
            <pre className="sv-code sv-changelog">{data.changelog}</pre>
          </div>
        ) : null}
      </>
    );
  }

  const aboutFacts: Fact[] = [
    { label: pickText('Publisher', 'Yayıncı'), value: data?.owner ?? (item.author || '—') },
    { label: pickText('Type', 'Tür'), value: typeLabel(item) },
    { label: pickText('Listed on', 'Kaynak'), value: listedOn(clawhub) },
    { label: pickText('License', 'Lisans'), value: license ?? pickText('Unspecified', 'Belirtilmemiş') },
  ];
  if (data?.version) aboutFacts.push({ label: pickText('Version', 'Sürüm'), value: data.version });
  if (data && data.updatedAt !== null) aboutFacts.push({ label: pickText('Updated', 'Güncellendi'), value: dateText(registrySeconds(data.updatedAt)) });

  const banners =
    answer?.stale === true ? (
      <Banner tone="warning">
        <strong>{pickText('Showing cached content.', 'Önbellekteki içerik gösteriliyor.')}</strong>{' '}
        <span className="sv-banner-warning">{answer.warning ?? ''}</span>
      </Banner>
    ) : null;

  const sectionTitle = section === 'source' ? pickText('Source', 'Kaynak') : pickText('Overview', 'Genel bakış');
  return (
    <ToolPageFrame
      item={item}
      title={data?.title ?? item.name}
      summary={summary}
      favorite={favorite}
      onToggleFavorite={onToggleFavorite}
      badges={data?.version ? <LabelBadge tone="info">v{data.version}</LabelBadge> : null}
      stats={heroStats(data, clawhub, license)}
      rail={rail}
      onRailVisible={onRailVisible}
      section={section}
      banners={banners}
      busy={busy}
      aboutFacts={aboutFacts}
      aboutLink={
        <DocumentLink
          className="sv-link"
          href={item.source}
          content={clawhub ? pickText('View source on ClawHub', `${SKILLS_REGISTRY_HOST} kaynağını gör`) : pickText('View the registry entry', 'Registry kaydını gör')}
        />
      }
      stamp={answer ? `${pickText('Last fetched', 'Son okuma')} · ${stampText(answer.fetchedAt)}` : null}
      updateNotes={updateNotes}
    >
      <SectionHead title={sectionTitle}>{refreshButton}</SectionHead>
      <div className="sv-section-body">{content}</div>
    </ToolPageFrame>
  );
}
