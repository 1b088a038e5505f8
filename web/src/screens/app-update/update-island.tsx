// The header island's update offer: a saved download to restart into, or a release waiting for
// the user while automatic installs are off.
import { Download, RotateCw, X } from 'lucide-react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { controllerActions, type UpdateActions } from './update-actions';
import { updateOffer, type UpdateOffer } from './update-gates';
import { useUpdateState } from './update-store';
import './app-update.css';

function offerWords(offer: UpdateOffer) {
  const v = offer.release.version;
  return offer.mode === 'ready'
    ? {
        title: pickText('Update ready', 'Güncelleme hazır'),
        action: pickText('Restart to update', 'Yeniden başlat'),
        actionName: pickText(`Restart to update to ${v}`, `${v} sürümüne güncellemek için yeniden başlat`),
        announcement: pickText(`ZUV ${v} is ready. Restart to update.`, `ZUV ${v} hazır. Güncellemek için yeniden başlat.`),
      }
    : {
        title: pickText('Update available', 'Güncelleme var'),
        action: pickText('Update', 'Güncelle'),
        actionName: pickText(`Update to ${v}`, `${v} sürümüne güncelle`),
        announcement: pickText(`ZUV ${v} is available.`, `ZUV ${v} sürümü var.`),
      };
}

export function UpdateIslandView({ offer, actions }: { offer: UpdateOffer | null; actions: Pick<UpdateActions, 'updateNow' | 'restartToUpdate' | 'dismiss'> }) {
  useLanguage();
  if (!offer) return null;
  const words = offerWords(offer);
  const Icon = offer.mode === 'ready' ? RotateCw : Download;
  return (
    <div className="au-island" data-mode={offer.mode}>
      <span className="au-island-mark" aria-hidden>
        <Icon size={16} />
      </span>
      <span className="au-island-text" aria-hidden>
        <span className="au-island-title">{words.title}</span>
        <span className="au-island-version">ZUV {offer.release.version}</span>
      </span>
      <span className="sr-only" role="status">
        {words.announcement}
      </span>
      <button
        type="button"
        className="au-island-action"
        aria-label={words.actionName}
        onClick={() => void (offer.mode === 'ready' ? actions.restartToUpdate() : actions.updateNow())}
      >
        {words.action}
      </button>
      <button type="button" className="au-island-dismiss" aria-label={pickText('Later', 'Sonra')} title={pickText('Later', 'Sonra')} onClick={actions.dismiss}>
        <X size={14} aria-hidden />
      </button>
    </div>
  );
}

/** Whether the island has an update to offer; the header then takes its island form. */
export function useUpdateOffer(): boolean {
  return updateOffer(useUpdateState()) !== null;
}

/** The offer as the header places it, on the page's update controller. */
export function UpdateIsland() {
  const offer = updateOffer(useUpdateState());
  return <UpdateIslandView offer={offer} actions={controllerActions} />;
}
