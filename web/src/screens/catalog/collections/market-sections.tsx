// The two places of the storefront that the marketplace fills: bundles and plans, each under its
// kicker, title and lead at its anchor (the sub-tabs and "Get credits" jump there). Until the
// marketplace brings its content they say so.
import { pickText } from '../../../i18n';
import { notAvailableText } from '../../../shell/frame/slots';
import { SectionHead } from './section-head';

export function BundlesSection() {
  return (
    <section id="collections-bundles" className="co-section" aria-labelledby="co-bundles-title" data-reveal="">
      <SectionHead
        id="co-bundles-title"
        kicker={pickText('Whole workflows', 'Uçtan uca işler')}
        title={pickText('Bundles', 'Paketler')}
        lead={pickText(
          'Skills that do one job together. Open a bundle to see what is inside; unlock paid ones with credits right here.',
          'Tek bir işi birlikte yapan skill’ler. İçini görmek için bir paketi aç; ücretli olanları burada krediyle aç.',
        )}
        focusable
      />
      <p className="co-empty">{notAvailableText()}</p>
    </section>
  );
}

export function PlansSection() {
  return (
    <section id="collections-plans" className="co-section" aria-labelledby="co-plans-title" data-reveal="">
      <SectionHead
        id="co-plans-title"
        kicker={pickText('Plans and credits', 'Planlar ve kredi')}
        title={pickText('Credits for bundles and paid skills', 'Paketler ve ücretli skill’ler için kredi')}
        lead={pickText(
          'A plan renews credits every month; a pack adds them once. The open-source catalog is always free.',
          'Plan her ay kredi yeniler; ek paket bir kez ekler. Açık kaynak katalog her zaman ücretsiz.',
        )}
        focusable
      />
      <p className="co-empty">{notAvailableText()}</p>
    </section>
  );
}
