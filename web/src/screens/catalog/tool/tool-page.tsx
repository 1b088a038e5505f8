// The tool page (the frame's ToolPage): the source reader's screen, loaded as a script of its own
// the first time a page opens, given the item, its favourite state, the section, the install
// card and the item's Updates card. While it loads a skeleton shows; when loading or drawing fails, a failure view with the
// way back and a reload.
import './tool.css';
import { useEffect, useMemo, useState } from 'react';
import { pickText, useLanguage } from '../../../i18n';
import type { Item } from '../../../ipc';
import { ErrorBoundary } from '../../../shell/error-boundary';
import { useSlots } from '../../../shell/frame/slot-contract';
import { loadSourceScreen, type SourceScreen } from '../../../shell/frame/source-screen';
import type { InstallContext } from '../../../shell/workspace/install-context';
import { Button, Skeleton } from '../../../ui';
import { InstallPanel, panelAction } from './install-panel';
import { publishToolInstall } from './tool-install-store';

export interface ToolPageProps {
  item?: Item;
  onBack?: () => void;
  section?: string;
  onSection?: (section: string) => void;
  onInstallVisible?: (visible: boolean) => void;
  onReadGuide?: () => void;
  install?: InstallContext;
  favorite?: boolean;
  onFavorite?: (id: string) => unknown;
  /** Loads the source screen; the split-off script by default. */
  load?: () => Promise<SourceScreen>;
  [handed: string]: unknown;
}

let loading: Promise<SourceScreen> | null = null;

/** The screen's script, asked for once; a failed load is forgotten so that a later page tries again. */
function loadOnce(load: () => Promise<SourceScreen>): Promise<SourceScreen> {
  if (load !== loadSourceScreen) return load();
  loading ??= load().catch((failure: unknown) => {
    loading = null;
    throw failure;
  });
  return loading;
}

type Loaded = { kind: 'loading' } | { kind: 'ready'; Screen: SourceScreen } | { kind: 'failed' };

function useSourceScreen(load: () => Promise<SourceScreen>): Loaded {
  const [loaded, setLoaded] = useState<Loaded>({ kind: 'loading' });
  useEffect(() => {
    let shown = true;
    loadOnce(load).then(
      (Screen) => shown && setLoaded({ kind: 'ready', Screen }),
      () => shown && setLoaded({ kind: 'failed' }),
    );
    return () => {
      shown = false;
    };
  }, [load]);
  return loaded;
}

export function ToolPageSkeleton() {
  return (
    <div className="dt-page-skeleton" role="status" aria-busy aria-label={pickText('Loading the tool page', 'Araç sayfası yükleniyor')}>
      <Skeleton shape="block" height={220} />
      <div className="dt-page-skeleton-body">
        <Skeleton shape="block" height={320} />
        <Skeleton shape="block" height={220} />
      </div>
    </div>
  );
}

export function ToolPageFailure({ onBack }: { onBack?: () => void }) {
  return (
    <section className="dt-page-failure" role="alert">
      <h1>{pickText('Could not open the tool page.', 'Araç sayfası açılamadı.')}</h1>
      <p>{pickText('Go back to the marketplace or reload the app to try again.', 'Kütüphaneye dönebilir veya uygulamayı yeniden yükleyerek tekrar deneyebilirsin.')}</p>
      <div className="dt-page-failure-actions">
        <Button variant="primary" onClick={onBack}>
          {pickText('Go back', 'Geri dön')}
        </Button>
        <Button onClick={() => window.location.reload()}>{pickText('Reload app', 'Uygulamayı yeniden yükle')}</Button>
      </div>
    </section>
  );
}

/** Publishes the card's action for the header's install button while the page shows the item. */
function usePublishedInstall(install: InstallContext | undefined): void {
  const action = install ? panelAction(install) : null;
  const key = action ? JSON.stringify(action.action) : '';
  const itemId = install?.item.id ?? '';
  const selected = action ? action.rows.filter((row) => row.selected).map((row) => row.agent.id) : [];
  const selectedKey = selected.join('\n');
  const installer = install?.install;
  const value = useMemo(
    () => (action && installer ? { state: action.action, install: () => installer(selectedKey === '' ? [] : selectedKey.split('\n')) } : null),
    // The action and the selection are compared by value; the context is made anew each render.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [key, selectedKey, itemId],
  );
  useEffect(() => {
    if (itemId === '') return undefined;
    publishToolInstall(itemId, value);
    return () => publishToolInstall(itemId, null);
  }, [itemId, value]);
}

export function ToolPage(props: ToolPageProps) {
  useLanguage();
  const slots = useSlots();
  const { item, install } = props;
  const loaded = useSourceScreen(props.load ?? loadSourceScreen);
  usePublishedInstall(install);
  if (!item) return null;
  if (loaded.kind === 'loading') return <ToolPageSkeleton />;
  const failure = <ToolPageFailure onBack={props.onBack} />;
  if (loaded.kind === 'failed') return failure;
  const { Screen } = loaded;
  return (
    <ErrorBoundary fallback={failure}>
      <Screen
        item={item}
        favorite={props.favorite ?? false}
        onToggleFavorite={() => void props.onFavorite?.(item.id)}
        section={props.section ?? 'overview'}
        onSection={(section) => props.onSection?.(section)}
        rail={install ? <InstallPanel item={item} install={install} onReadGuide={props.onReadGuide} /> : undefined}
        onRailVisible={props.onInstallVisible}
        updateNotes={<slots.ToolUpdates item={item} />}
      />
    </ErrorBoundary>
  );
}
