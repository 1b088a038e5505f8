// The words of the install card: its main button and status line for each action.
import { pickText } from '../../../i18n';
import type { ToolInstallState } from '../../../shell/frame/tool-page';

export interface ActionWords {
  button: string;
  status: string;
}

export function actionWords(action: ToolInstallState, native: boolean, guide: boolean): ActionWords {
  switch (action.kind) {
    case 'install':
      return {
        button: action.count > 1 ? pickText(`Install in ${action.count} agents`, `${action.count} ajana kur`) : pickText('Install now', 'Hemen kur'),
        status:
          action.count === 1
            ? pickText('Ready for 1 agent.', '1 ajan için kuruluma hazır.')
            : pickText(`Ready for ${action.count} agents.`, `${action.count} ajan için kuruluma hazır.`),
      };
    case 'installing':
      return {
        button: !action.running
          ? pickText('Queued', 'Sırada')
          : action.progress === null
            ? pickText('Installing…', 'Kuruluyor…')
            : pickText(`Installing ${action.progress}%`, `Kuruluyor %${action.progress}`),
        status: action.running
          ? pickText('Installing. Progress also shows in the dock.', 'Kuruluyor. İlerleme dock’ta da görünür.')
          : pickText('Waiting in the install queue.', 'Kurulum kuyruğunda bekliyor.'),
      };
    case 'installed':
      return { button: pickText('Installed', 'Kurulu'), status: pickText('Installed on every listed agent.', 'Listelenen tüm ajanlarda kurulu.') };
    case 'select':
      return {
        button: pickText('Install now', 'Hemen kur'),
        status:
          action.reason === 'unavailable'
            ? pickText('A selected agent is unavailable. Choose another.', 'Seçili ajan artık kullanılamıyor. Yeniden seç.')
            : action.reason === 'done'
              ? pickText('Installed or queued on the selected agents.', 'Seçili ajanlarda zaten kurulu veya kuyrukta.')
              : pickText('Select at least one agent.', 'En az bir ajan seç.'),
      };
    case 'agents':
      return {
        button: pickText('Manage agents', 'Ajanları yönet'),
        status: native
          ? pickText('No agents detected. Scan again in Settings under Agents.', 'Henüz ajan algılanmadı. Ayarlar’daki Ajanlar bölümünde tekrar tara.')
          : pickText('Installs run in the desktop app.', 'Kurulum masaüstü uygulamasında yapılır.'),
      };
    case 'source':
    case 'setup':
      return {
        button: guide ? pickText('Read the install guide', 'Kurulum rehberini oku') : pickText('Open publisher source', 'Yayıncı kaynağını aç'),
        status: pickText('No one-click recipe. The publisher’s guide explains the manual install.', 'Tek tıkla kurulum tarifi yok. Elle kurulum yayıncının rehberinde.'),
      };
  }
}

/** The note under the buttons, by the recipe's kind, or by whether a guide opens here. */
export function installNote(recipeKind: 'skill' | 'mcp' | null, guide: boolean): string {
  if (recipeKind === 'skill') return pickText('Downloads the skill and its supporting files. Existing skills are protected.', 'Skill ve yardımcı dosyalar indirilir. Mevcut skill dosyaları korunur.');
  if (recipeKind === 'mcp') return pickText('Your config is backed up before the connection is added.', 'Ayar dosyan yedeklenir, sonra bağlantı eklenir.');
  return guide
    ? pickText('The publisher’s README explains the manual install; it opens here in the app.', 'Elle kurulumu yayıncının README dosyası anlatır; burada, uygulamada açılır.')
    : pickText('Opens the publisher’s instructions in your web browser, after you confirm.', 'Yayıncının kurulum rehberi onayından sonra web tarayıcında açılır.');
}
