// The actions on install records that several screens offer (enable or disable, remove) and
// the agent rescan, each as the frame runs it against the held overview.
import type { InstalledRecord, Overview } from '../../ipc/types';
import { pickText } from '../../i18n/text';

/** The list with every record of the new one's id, or of its item and agent, replaced by it at the end. */
export function withInstalled(list: readonly InstalledRecord[], record: InstalledRecord): InstalledRecord[] {
  return [
    ...list.filter(
      (entry) => entry.id !== record.id && !(entry.itemId === record.itemId && entry.agentId === record.agentId),
    ),
    record,
  ];
}

export interface RecordActionDeps {
  setEnabled: (id: string, enabled: boolean) => Promise<InstalledRecord>;
  remove: (id: string) => Promise<unknown>;
  /** Drops overview reads under way: the local change must not be overwritten by them. */
  invalidate: () => void;
  /** Changes the held overview's installed list. */
  changeInstalled: (change: (list: readonly InstalledRecord[]) => InstalledRecord[]) => void;
  refresh: () => Promise<Overview>;
  setBusy: (id: string) => void;
  toast: (text: string, error?: boolean) => void;
}

/** Enables or disables a record; its failure goes to the caller. */
export async function setRecordEnabled(deps: RecordActionDeps, id: string, enabled: boolean): Promise<void> {
  deps.setBusy(id);
  try {
    const record = await deps.setEnabled(id, enabled);
    deps.invalidate();
    deps.changeInstalled((list) => list.map((entry) => (entry.id === id ? record : entry)));
    deps.refresh().catch(() => undefined);
  } finally {
    deps.setBusy('');
  }
}

/** Removes a record, then reads the overview again; a failed read never undoes the removal. */
export async function removeRecord(deps: RecordActionDeps, id: string): Promise<void> {
  deps.setBusy(id);
  try {
    await deps.remove(id);
    deps.invalidate();
    deps.changeInstalled((list) => list.filter((entry) => entry.id !== id));
    try {
      await deps.refresh();
      deps.toast(pickText('Tool removed. Other installations are intact.', 'Araç kaldırıldı. Diğer kurulumların korundu.'));
    } catch {
      deps.toast(
        pickText(
          'Tool removed. Refresh to try loading the latest history again.',
          'Araç kaldırıldı; güncel geçmiş alınamadı. Yenile düğmesiyle tekrar deneyebilirsin.',
        ),
        true,
      );
    }
  } finally {
    deps.setBusy('');
  }
}

export interface ScanDeps {
  refresh: () => Promise<Overview>;
  native: boolean;
  setScanning: (scanning: boolean) => void;
  toast: (text: string, error?: boolean) => void;
}

/** Detects the agents again through a fresh overview. */
export async function scanAgents({ refresh, native, setScanning, toast }: ScanDeps): Promise<void> {
  setScanning(true);
  try {
    await refresh();
    toast(
      native
        ? pickText('Agent list updated.', 'Ajan listesi güncellendi.')
        : pickText('Agent scanning runs in the desktop app.', 'Gerçek ajan taraması masaüstü uygulamasında çalışır.'),
    );
  } catch (failure) {
    toast(failure instanceof Error ? failure.message : String(failure), true);
  } finally {
    setScanning(false);
  }
}
