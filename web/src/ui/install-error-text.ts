// The installer's error texts in the interface's own words: a failure that starts with one of
// the codes the installer writes in brackets becomes a sentence; any other text is shown as it came.
import { SKILLS_REGISTRY_URL } from '../config/build-settings';
import { pickText } from '../i18n/text';

function registryHost(): string {
  try {
    return new URL(SKILLS_REGISTRY_URL).host;
  } catch {
    return SKILLS_REGISTRY_URL;
  }
}

const CODE_AT_START = /^\s*(?:Error:)?\s*\[([a-z-]+)\]/;

/** The installer's error text, or the interface's own words for the codes it knows. */
export function installErrorText(text: string): string {
  const code = CODE_AT_START.exec(text)?.[1];
  switch (code) {
    case 'pin-unreachable':
      return pickText(
        'This version is not on the repository’s main branch or in its releases (it may come from a fork), so nothing was installed.',
        'Bu sürüm deponun ana dalında ya da sürümlerinde yok (bir çataldan gelmiş olabilir), bu yüzden hiçbir şey kurulmadı.',
      );
    case 'clawhub-no-version':
      return pickText(
        `${registryHost()} did not say which version this is, so nothing was installed. Try again later.`,
        `${registryHost()} bunun hangi sürüm olduğunu bildirmedi, bu yüzden hiçbir şey kurulmadı. Biraz sonra tekrar dene.`,
      );
    case 'clawhub-hash-changed':
      return pickText(
        'The download differs from the copy of this version installed before, so nothing was installed.',
        'İndirilen dosya bu sürümün daha önce kurulan kopyasından farklı, bu yüzden hiçbir şey kurulmadı.',
      );
    case 'no-recipe':
      return pickText(
        'The catalog page of this tool gives no install command the app can run, so nothing was installed. Open its source to install it by hand.',
        'Bu aracın katalog sayfasında uygulamanın çalıştırabileceği bir kurulum komutu yok, bu yüzden hiçbir şey kurulmadı. Elle kurmak için kaynağını aç.',
      );
    default:
      return text;
  }
}
