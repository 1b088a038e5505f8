// The developer portal: the home screen with "Your skills", and one draft's flow.
import { useEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import { pickText, useLanguage } from '../../../i18n';
import { sessionStore } from '../../../ipc/session-store';
import { useSlots, type ScreenSlotProps } from '../../../shell/frame/slot-contract';
import { duplicate_draft, load_drafts, new_draft, type SkillDraft } from '../drafts';
import { PublishingFlow, fix_list, start_step } from '../flow';
import { DeleteDraftDialog } from './delete-draft-dialog';
import { draft_saver, type SaveState } from './draft-saver';
import { export_draft, export_failed_message, export_message } from './export-draft';
import { useImportInputs } from './import-inputs';
import { import_message, import_skill, type PickedFile } from './import-skill';
import { PortalHome, type SiteListState } from './portal-home';
import { PortalMessageView, usePortalMessage } from './portal-message';
import { live_submission_repos, useMyProducts } from './site-products';
import { build_rows, is_empty_draft, untitled_skill, type SkillRow } from './skill-rows';
import { SkillViewDialog } from './skill-view-dialog';
import './developer-portal.css';

export type PortalScreen = { screen: 'home' } | { screen: 'flow'; draftId: string; step: 1 | 2 | 3 };

export interface DeveloperPortalProps extends ScreenSlotProps {
  requestSignIn?: (reason?: string) => Promise<boolean>;
}

export function DeveloperPortal({ requestSignIn }: DeveloperPortalProps) {
  useLanguage();
  const [drafts, setDrafts] = useState<SkillDraft[]>(() => load_drafts());
  const [screen, setScreen] = useState<PortalScreen>({ screen: 'home' });
  const [saveState, setSaveState] = useState<SaveState>('saved');
  const [viewKey, setViewKey] = useState<string | null>(null);
  const [deleting, setDeleting] = useState(false);
  const { message, show, dismiss } = usePortalMessage();
  const session = useSyncExternalStore(sessionStore.subscribe, sessionStore.snapshot, sessionStore.snapshot);
  const site = useMyProducts();
  const saver = useMemo(() => draft_saver(setSaveState), []);
  const latest = useRef(drafts);
  latest.current = drafts;
  const heading = useRef<HTMLHeadingElement | null>(null);
  const rowElements = useRef(new Map<string, HTMLElement>());
  const focusNext = useRef<string | null>(null);
  const stopExport = useRef<(() => void) | null>(null);

  useEffect(
    () => () => {
      stopExport.current?.();
      saver.close(latest.current);
    },
    [saver],
  );

  const change = (next: SkillDraft[]) => {
    setDrafts(next);
    saver.changed(next);
  };

  const rows = useMemo(() => build_rows(drafts, site.data), [drafts, site.data]);
  const liveRepos = useMemo(() => live_submission_repos(site.data), [site.data]);
  const { DeveloperUpdates } = useSlots();
  const listState: SiteListState = site.status === 'signed-out' && session.status === 'signing-in' ? 'signing-in' : site.status;

  useEffect(() => {
    if (screen.screen !== 'home' || focusNext.current === null) return;
    const key = focusNext.current;
    focusNext.current = null;
    (key === '' ? heading.current : (rowElements.current.get(key) ?? heading.current))?.focus();
  }, [screen]);

  const openDraft = (draftId: string, step: 1 | 2 | 3 = 1) => {
    setViewKey(null);
    setScreen({ screen: 'flow', draftId, step });
  };

  const start = (source: 'github' | 'write') => {
    const draft = new_draft(source);
    change([draft, ...drafts]);
    openDraft(draft.id);
  };

  const imported = (files: PickedFile[]) => {
    const result = import_skill(files);
    if (!result.ok) {
      show(result.message, 'danger');
      return;
    }
    change([result.draft, ...latest.current]);
    openDraft(result.draft.id);
    show(import_message(result.leftOut), 'success');
  };
  const importInputs = useImportInputs(imported);

  const openRow = (row: SkillRow) => {
    const draft = row.action === 'continue' ? drafts.find((each) => each.id === row.draftId) : undefined;
    if (draft) openDraft(draft.id, start_step(fix_list(draft)));
    else setViewKey(row.key);
  };

  const current = screen.screen === 'flow' ? (drafts.find((draft) => draft.id === screen.draftId) ?? null) : null;

  const leave = () => {
    if (current && is_empty_draft(current)) {
      change(drafts.filter((draft) => draft.id !== current.id));
      focusNext.current = '';
    } else {
      focusNext.current = current ? `d:${current.id}` : '';
    }
    setScreen({ screen: 'home' });
  };

  const duplicate = () => {
    if (!current) return;
    const copy = duplicate_draft(current);
    change([copy, ...drafts]);
    openDraft(copy.id);
    show(pickText('Copy made. You’re editing the copy now.', 'Kopya oluşturuldu. Şimdi kopyayı düzenliyorsun.'), 'success');
  };

  const remove = () => {
    if (!current) return;
    setDeleting(false);
    change(drafts.filter((draft) => draft.id !== current.id));
    focusNext.current = '';
    setScreen({ screen: 'home' });
    show(pickText('Draft deleted.', 'Taslak silindi.'), 'success');
  };

  const exportCurrent = () => {
    if (!current) return;
    stopExport.current?.();
    stopExport.current = export_draft(current, (name) => show(export_failed_message(name), 'danger'));
    show(export_message(current), 'success');
  };

  const viewRow = rows.find((row) => row.key === viewKey) ?? null;
  const viewDraft = viewRow?.draftId ? (drafts.find((draft) => draft.id === viewRow.draftId) ?? null) : null;

  return (
    <div className="dv-page" data-screen={screen.screen}>
      {current ? (
        <PublishingFlow
          key={current.id}
          draft={current}
          saveState={saveState}
          startStep={screen.screen === 'flow' ? screen.step : 1}
          onChange={(next) => change(latest.current.map((draft) => (draft.id === next.id ? next : draft)))}
          session={session}
          onSignIn={() => void requestSignIn?.()}
          onPublished={site.reload}
          onBack={leave}
          onExport={exportCurrent}
          onDuplicate={duplicate}
          onDelete={() => setDeleting(true)}
        />
      ) : (
        <PortalHome
          rows={rows}
          site={listState}
          known={site.data !== null}
          headingRef={(element) => {
            heading.current = element;
          }}
          rowRef={(key, element) => {
            if (element) rowElements.current.set(key, element);
            else rowElements.current.delete(key);
          }}
          onStart={start}
          importItems={importInputs.items}
          onOpenRow={openRow}
          onReload={site.reload}
          onSignIn={() => void requestSignIn?.()}
          updates={<DeveloperUpdates repos={liveRepos} />}
        />
      )}
      {importInputs.inputs}
      <SkillViewDialog row={viewRow} draft={viewDraft} onClose={() => setViewKey(null)} onOpenDraft={(id) => openDraft(id)} />
      <DeleteDraftDialog open={deleting && current !== null} title={current?.title.trim() || untitled_skill()} onCancel={() => setDeleting(false)} onDelete={remove} />
      <PortalMessageView message={message} onDismiss={dismiss} />
    </div>
  );
}
