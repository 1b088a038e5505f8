// The source of an item kept in a GitHub repository: the skill's main document, the folder
// browser with its file viewer, the release and commit history and the facts of where the
// install files come from, all read at the one revision the overview names.
import { type ReactNode, useEffect, useState, useSyncExternalStore } from 'react';
import type { Item } from '../../ipc';
import { pickText, useLanguage } from '../../i18n';
import { DocumentLink } from '../../shell/links';
import { Button, EmptyState, OutsideText, Segmented } from '../../ui';
import { Banner } from './banner';
import type { DocumentChoice } from './document-choice';
import { DocumentViewer } from './document-viewer';
import { stampText, isZeroRevision } from './display';
import { FailurePanel } from './failure-panel';
import { type Fact, FactList } from './fact-list';
import { FileListing, PathBar } from './file-listing';
import {
  commitsNote,
  githubHeroStats,
  installRevisionText,
  licenseOf,
  releaseRevisionNote,
} from './github-facts';
import { GitHubSourceStore, type GitHubSourceState } from './github-source-store';
import { HistoryTimeline } from './history-timeline';
import { itemSummaryText } from './item-text';
import { LoadingPanel } from './loading-panel';
import { RefreshButton } from './refresh-button';
import { SectionHead } from './section-head';
import type { SourceReader } from './source-data';
import type { SourceSection } from './source-links';
import { ToolPageFrame } from './tool-page-frame';
import type { SourceViewProps } from './source-view-props';

function useGitHubSource(id: string, read: SourceReader, section: SourceSection): [GitHubSourceState, GitHubSourceStore] {
  const [store] = useState(() => new GitHubSourceStore(id, read, section));
  useEffect(() => {
    store.open();
    return () => store.close();
  }, [store]);
  useEffect(() => store.setSection(section), [store, section]);
  return [useSyncExternalStore(store.subscribe, store.snapshot), store];
}

const SECTION_TITLES: Readonly<Record<SourceSection, readonly [string, string]>> = {
  overview: ['Overview', 'Genel bakış'],
  files: ['Files', 'Dosyalar'],
  releases: ['Releases', 'Sürümler'],
  commits: ['Commits', 'Commitler'],
  source: ['Source', 'Kaynak'],
};

function sectionTitle(section: SourceSection): string {
  const [en, tr] = SECTION_TITLES[section];
  return pickText(en, tr);
}

function MissingDocument({ choice, onFiles, onRepository }: { choice: DocumentChoice; onFiles: () => void; onRepository: () => void }) {
  const skill = choice === 'skill';
  return (
    <EmptyState
      title={skill ? pickText('This folder has no SKILL.md.', 'Bu klasörde SKILL.md yok.') : pickText('This folder has no overview document.', 'Bu klasörde tanıtım belgesi yok.')}
      body={
        skill
          ? pickText(
              'The source was found, but the selected folder has no SKILL.md. Browse the files or open the repository’s main document.',
              'Kaynağa ulaşıldı ama seçilen klasörde SKILL.md yok. Dosyalara göz atabilir ya da deponun ana belgesini açabilirsin.',
            )
          : pickText(
              'The source was found, but it has no README or SKILL.md. Browse the files or open the repository’s main document.',
              'Kaynağa ulaşıldı ama README veya SKILL.md yok. Dosyalara göz atabilir ya da deponun ana belgesini açabilirsin.',
            )
      }
      actions={
        <>
          <Button size="sm" onClick={onFiles}>
            {pickText('Browse files', 'Dosyalara göz at')}
          </Button>
          <Button size="sm" variant="primary" onClick={onRepository}>
            {pickText('Open repository document', 'Depo belgesini aç')}
          </Button>
        </>
      }
    />
  );
}

function SourceFacts({ item, state }: { item: Item; state: GitHubSourceState }) {
  const overview = state.overview;
  if (!overview) return null;
  const facts: Fact[] = [
    {
      label: pickText('Repository', 'Depo'),
      value: overview.url !== null ? <DocumentLink className="sv-link" href={overview.url} content={<OutsideText text={overview.repo} />} /> : overview.repo,
    },
    { label: pickText('Skill folder', 'Skill klasörü'), value: overview.root !== '' ? overview.root : pickText('Repository root', 'Depo kökü') },
    {
      label: pickText('Displayed commit', 'Görüntülenen commit'),
      value: isZeroRevision(overview.revision) ? pickText('Desktop app', 'Masaüstü uygulaması') : (
          <code>
            <OutsideText text={overview.revision} />
          </code>
        ),
    },
    {
      label: pickText('Document revision', 'Belge sürümü'),
      value: overview.pinned
        ? pickText('Pinned to the catalog’s install revision', 'Katalogdaki kurulum sürümüne sabit')
        : pickText('Resolved commit of the default branch', 'Varsayılan dalın çözümlenmiş commit’i'),
    },
    { label: pickText('Default branch', 'Varsayılan dal'), value: overview.defaultBranch ?? '—' },
    { label: pickText('License', 'Lisans'), value: licenseOf(item, overview) ?? pickText('Unspecified', 'Belirtilmemiş') },
  ];
  const repositoryPage = overview.url ?? item.source;
  return (
    <div className="sv-source">
      <FactList facts={facts} className="sv-facts sv-facts-wide" />
      <DocumentLink className="sv-link" href={repositoryPage} content={pickText('View the repository on GitHub', 'Depoyu GitHub’da gör')} />
    </div>
  );
}

export function GitHubSourceView({ item, favorite, onToggleFavorite, section, onSection, rail, onRailVisible, read, live, updateNotes }: SourceViewProps) {
  useLanguage();
  const [state, store] = useGitHubSource(item.id, read, section);
  const { overview, meta, last } = state;
  const revision = overview?.revision ?? '';
  const repo = overview?.repo || item.repo;
  const overviewLoading = meta === null && state.metaError === '';
  const refreshButton = <RefreshButton busy={state.busy || overviewLoading} disabled={overviewLoading} onRefresh={() => store.refresh()} />;

  const banners: ReactNode[] = [];
  if (!live) {
    banners.push(
      <Banner key="preview" tone="info">
        {pickText(
          'Browser preview uses the catalog description. Live GitHub content loads in the desktop app.',
          'Arayüz önizlemesi: katalog açıklaması gösteriliyor. Canlı GitHub içeriği masaüstü uygulamasında yüklenir.',
        )}
      </Banner>,
    );
  }
  if (meta?.stale || last?.stale) {
    const warning = last?.warning ?? meta?.warning ?? '';
    const fetchedAt = (last ?? meta)?.fetchedAt;
    banners.push(
      <Banner key="stale" tone="warning">
        <strong>{pickText('Showing cached content.', 'Önbellekteki içerik gösteriliyor.')}</strong> <span className="sv-banner-warning">{warning}</span>{' '}
        <span className="sv-banner-time">
          {pickText('Last fetched:', 'Son okuma:')} {stampText(fetchedAt)}
        </span>
      </Banner>,
    );
  }

  const failure = state.metaError || state.contentError;
  let content: ReactNode;
  if (failure !== '') {
    content = (
      <FailurePanel
        title={pickText('This content cannot be opened right now', 'Bu içerik şu an açılamıyor')}
        body={pickText(
          'Check the connection and try again. Cached files stay readable in the other sections.',
          'Bağlantıyı kontrol edip tekrar dene. Önbellekteki dosyalar diğer bölümlerde okunabilir.',
        )}
        detail={failure}
        onRetry={() => store.refresh()}
      />
    );
  } else if (overview === null || state.busy) {
    content = <LoadingPanel label={pickText('Loading source content…', 'Kaynak içeriği yükleniyor…')} />;
  } else if (section === 'overview') {
    content = state.missingDocument ? (
      <MissingDocument choice={state.missingDocument} onFiles={() => onSection('files')} onRepository={() => store.setDocument('repo')} />
    ) : state.file ? (
      <DocumentViewer preview={state.file} repo={repo} revision={revision} />
    ) : null;
  } else if (section === 'files') {
    content = state.openFile !== '' && state.file ? (
      <DocumentViewer preview={state.file} repo={repo} revision={revision} onClose={() => store.closeFile()} />
    ) : (
      <FileListing entries={state.entries} onFolder={(path) => store.openFolder(path)} onFile={(path) => store.openFileAt(path)} />
    );
  } else if (section === 'releases' || section === 'commits') {
    content = (
      <HistoryTimeline
        kind={section}
        entries={state.history}
        page={state.page}
        live={live}
        repositoryUrl={overview.url}
        onPage={(page) => store.setPage(page)}
      />
    );
  } else {
    content = <SourceFacts item={item} state={state} />;
  }

  let head: ReactNode;
  const root = overview?.root ?? '';
  switch (section) {
    case 'overview':
      head = (
        <SectionHead title={sectionTitle(section)}>
          <Segmented<DocumentChoice>
            label={pickText('Document to display', 'Görüntülenecek belge')}
            value={state.document}
            onChange={(choice) => store.setDocument(choice)}
            options={[
              { value: 'auto', label: item.type === 'mcp' ? pickText('About the tool', 'Araç hakkında') : pickText('About the skill', 'Skill hakkında') },
              { value: 'skill', label: 'SKILL.md' },
              { value: 'repo', label: pickText('Repository README', 'Depo README') },
            ]}
          />
          {refreshButton}
        </SectionHead>
      );
      break;
    case 'files':
      head = (
        <SectionHead title={sectionTitle(section)} note={overview ? <PathBar root={root} folder={state.folder} openFile={state.openFile} onRoot={() => store.goToRoot()} onUp={() => store.goUp()} /> : null}>
          {refreshButton}
        </SectionHead>
      );
      break;
    case 'releases':
      head = (
        <SectionHead
          title={sectionTitle(section)}
          note={`${pickText('Releases of the whole repository; a skill may not have its own.', 'Deponun tamamına ait sürümler; skill’in kendi sürümü olmayabilir.')} ${releaseRevisionNote(item)}`}
        >
          {refreshButton}
        </SectionHead>
      );
      break;
    case 'commits':
      head = (
        <SectionHead title={sectionTitle(section)} note={commitsNote(root)}>
          {refreshButton}
        </SectionHead>
      );
      break;
    default:
      head = (
        <SectionHead
          title={sectionTitle(section)}
          note={pickText('The repository, folder and revision the install files come from.', 'Kurulum dosyalarının geldiği depo, klasör ve sürüm.')}
        >
          {refreshButton}
        </SectionHead>
      );
  }

  const aboutFacts: Fact[] = [
    { label: pickText('Publisher', 'Yayıncı'), value: item.author || '—' },
    { label: pickText('Repository', 'Depo'), value: repo },
    { label: pickText('Type', 'Tür'), value: item.type === 'mcp' ? pickText('MCP server', 'MCP sunucusu') : 'Skill' },
    { label: pickText('License', 'Lisans'), value: licenseOf(item, overview) ?? pickText('See the source', 'Kaynakta belirtilir') },
    { label: pickText('Install revision', 'Kurulum sürümü'), value: installRevisionText(item) },
    ...(root !== '' ? [{ label: pickText('Folder', 'Klasör'), value: root }] : []),
  ];
  const stamp =
    last !== null
      ? `${live ? pickText('Last fetched', 'Son okuma') : pickText('Preview', 'Önizleme')} · ${stampText(last.fetchedAt)}`
      : null;

  return (
    <ToolPageFrame
      item={item}
      title={item.name}
      summary={itemSummaryText(item)}
      favorite={favorite}
      onToggleFavorite={onToggleFavorite}
      stats={githubHeroStats(item, meta, overview, live)}
      rail={rail}
      onRailVisible={onRailVisible}
      section={section}
      banners={banners}
      busy={state.busy || overviewLoading}
      aboutFacts={aboutFacts}
      aboutLink={<DocumentLink className="sv-link" href={item.source} content={pickText('View source on GitHub', 'Kaynağı GitHub’da gör')} />}
      stamp={stamp}
      updateNotes={updateNotes}
    >
      {head}
      <div className="sv-section-body">{content}</div>
    </ToolPageFrame>
  );
}

