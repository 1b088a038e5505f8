// The English rendering of the site's Turkish notification texts: every row of the table once,
// the counts of "1" against more, "Biri", the names table and the optional pieces; Turkish
// unchanged, and a text of no row unchanged.
import { describe, expect, it } from 'vitest';
import { englishNotificationText, notificationText } from '../../../../src/screens/notifications/english-text';
import { hostileNotifications, topicSeparators } from '../../support/hostile-notifications';

describe('the English rendering table', () => {
  it.each<[number, string, string]>([
    [1, 'ZUV ekibi #D-42 kaydını yanıtladı.', 'The ZUV team replied to #D-42.'],
    [2, '#D-42 çözüldü.', '#D-42 is solved.'],
    [3, 'Ayşe Yılmaz seni takip etmeye başladı.', 'Ayşe Yılmaz started following you.'],
    [4, 'Ayşe seninle bağlantı kurmak istiyor.', 'Ayşe wants to connect with you.'],
    [5, 'Ayşe bağlantı isteğini kabul etti.', 'Ayşe accepted your connection request.'],
    [6, 'Ayşe sana mesaj gönderdi', 'Ayşe sent you a message'],
    [7, 'Ayşe sana 1 jeton gönderdi.', 'Ayşe sent you 1 token.'],
    [7, 'Biri sana 12 jeton gönderdi. “Eline sağlık”', 'Someone sent you 12 tokens. “Eline sağlık”'],
    [
      8,
      'Biri sana “Kahve ısmarla” rozeti verdi, 1 jeton hesabına geçti. “Teşekkürler”',
      'Someone gave you the “Buy a coffee” badge; 1 token went to your account. “Teşekkürler”',
    ],
    [8, 'Ali sana “Yeni rozet” rozeti verdi, 3 jeton hesabına geçti.', 'Ali gave you the “Yeni rozet” badge; 3 tokens went to your account.'],
    [9, '“Hızlı arama” bir Max üyesine açıldı. Kazancına 1 kredi eklendi.', 'A Max member unlocked “Hızlı arama”. 1 credit added to your earnings.'],
    [10, '“Araç seti” paketi satıldı. Kazancına 30 kredi eklendi.', 'The “Araç seti” bundle sold. 30 credits added to your earnings.'],
    [11, '“Hızlı arama” satıldı. Kazancına 5 kredi eklendi.', '“Hızlı arama” sold. 5 credits added to your earnings.'],
    [12, '1 ek kredi hesabına yüklendi.', '1 extra credit added to your account.'],
    [12, '200 ek kredi hesabına yüklendi.', '200 extra credits added to your account.'],
    [13, 'Max planın açıldı. 500 kredin hazır.', 'Your Max plan is active. 500 credits ready to use.'],
    [14, 'Ayşe, “Ajanlar” topluluğunda yeni konu açtı: “Merhaba”', 'Ayşe started a new topic in “Ajanlar”: “Merhaba”'],
    [15, '“Kurulum” konusunda yanıtın çözüm seçildi.', 'Your reply in “Kurulum” was picked as the solution.'],
    [
      16,
      'Güncellemelerini senin yerine paylaşalım mı? Bir kez soruyoruz; yanıtını geliştirici alanından verebilirsin.',
      'Shall we share your updates for you? We only ask once; you can answer in the developer area.',
    ],
    [17, '“Hızlı arama” fiyatı 1 kredi olarak güncellendi.', 'The price of “Hızlı arama” is now 1 credit.'],
    [18, 'Ajanlar artık Resmî.', 'Ajanlar now has the “Official” badge.'],
    [18, 'Ajanlar artık Doğrulanmış.', 'Ajanlar now has the “Verified” badge.'],
    [19, '“Ajanlar” topluluğunun sahibi artık sensin.', 'You are now the owner of “Ajanlar”.'],
    [20, '“Hızlı arama” v2 güncellemesi yayında. Ölçüm başladı.', 'The v2 update of “Hızlı arama” is live. Measuring has started.'],
    [21, '“Hızlı arama” v2 güncellemesi uygun bulunmadı.', 'The v2 update of “Hızlı arama” wasn’t approved.'],
    [21, '“Hızlı arama” v2 güncellemesi uygun bulunmadı. Not: Eksik test', 'The v2 update of “Hızlı arama” wasn’t approved. Note: Eksik test'],
    [22, '“Hızlı arama” 3. sürümü yayında. Ölçüm başladı.', 'Version 3 of “Hızlı arama” is live. Measuring has started.'],
    [23, '“Hızlı arama” 3. sürümü uygun bulunmadı. Not: Lisans yok', 'Version 3 of “Hızlı arama” wasn’t approved. Note: Lisans yok'],
    [24, '“Hızlı arama” ücretli skill’in yayında.', 'Your paid skill “Hızlı arama” is live.'],
    [24, '“Araçlar” reponun yayında. Öne çıkanlara da alındı.', 'Your repo “Araçlar” is live. It was also added to Featured.'],
    [25, '“Set” paketin uygun bulunmadı. Not: Boş', 'Your bundle “Set” wasn’t approved. Note: Boş'],
    [26, '“Hızlı arama” v2 ölçüldü: güç 40 → 55.', '“Hızlı arama” v2 was measured: power 40 → 55.'],
    [27, 'Ayşe seni Ajanlar sohbetinde andı', 'Ayşe mentioned you in the Ajanlar chat'],
    [28, 'Ajanlar topluluğunda “Çözüm ustası” rozetini kazandın.', 'You earned the “Solution master” badge in Ajanlar.'],
    [29, 'Ajanlar “Büyüyen 100” rozetini aldı: 100 üye.', 'Ajanlar earned the “Growing 100” badge: 100 members.'],
    [29, 'Ajanlar “Yardımsever” rozetini aldı: 50 çözülmüş konu.', 'Ajanlar earned the “Helpful” badge: 50 solved topics.'],
    [
      30,
      '“Hızlı arama” için puan beyanın yayında. Skill sayfasında ölçümden ayrı, “Yayıncının iddiası” olarak görünür.',
      'Your score claim for “Hızlı arama” is live. The skill page shows it as “Publisher’s claim”, apart from the measurement.',
    ],
    [31, '“Hızlı arama” için puan beyanın kaldırıldı.', 'Your score claim for “Hızlı arama” was removed.'],
    [31, '“Hızlı arama” için puan beyanın uygun bulunmadı. Not: Kanıt yok', 'Your score claim for “Hızlı arama” was not approved. Note: Kanıt yok'],
    [
      32,
      'Partnerlik başvurun kabul edildi. Artık doğrulanmış partnersin.',
      'Your partnership application was accepted. You are now a verified partner.',
    ],
    [32, 'Kurumsal paket başvurun kabul edildi. Seninle iletişime geçeceğiz.', 'Your enterprise pack application was accepted. We’ll be in touch.'],
    [32, 'Entegrasyon başvurun uygun bulunmadı. Not: Sonra', 'Your integration application wasn’t approved. Note: Sonra'],
    [
      33,
      'Geliştirici başvurun onaylandı. Artık ücretli skill satabilirsin.',
      'Your developer application was approved. You can now sell paid skills.',
    ],
    [34, 'Geliştirici başvurun uygun bulunmadı. Not: Eksik', 'Your developer application wasn’t approved. Note: Eksik'],
    [35, 'Onaylı geliştirici rozetin kaldırıldı.', 'Your verified developer badge was removed.'],
    [36, 'Bir satın alman iade edildi.', 'A purchase of yours was refunded.'],
    [36, 'Bir satın alman iade edildi; 1 kredi hesabına döndü.', 'A purchase of yours was refunded; 1 credit went back to your account.'],
    [37, 'Bir satışın iade edildi; kazancından düşüldü.', 'One of your sales was refunded and taken off your earnings.'],
    [38, '500 kredilik (12.50 $) ödemen yapıldı.', 'Your payout of 500 credits ($12.50) was sent.'],
    [
      39,
      '500 kredilik ödeme talebin reddedildi; tutar bakiyene döndü. Not: IBAN hatalı',
      'Your payout request for 500 credits was declined; the amount went back to your balance. Note: IBAN hatalı',
    ],
    [40, 'Ayşe güncellemene yorum yazdı: “Güzel”', 'Ayşe commented on your update: “Güzel”'],
    [41, 'Ayşe “Kurulum” konuna yanıt yazdı.', 'Ayşe replied to your topic “Kurulum”.'],
    [42, 'Ayşe yorumuna yanıt verdi: “Katılıyorum”', 'Ayşe replied to your comment: “Katılıyorum”'],
    [43, 'Ayşe, Ajanlar, Kod topluluğuna katılmak istiyor.', 'Ayşe wants to join Ajanlar, Kod.'],
    [44, 'Ayşe, Ajanlar topluluğunun yeni sahibi.', 'Ayşe is the new owner of Ajanlar.'],
    [45, 'Ajanlar topluluğuna katılma isteğin kabul edildi.', 'Your request to join Ajanlar was accepted.'],
    [46, 'Ayşe seni Ajanlar topluluğuna davet etti.', 'Ayşe invited you to Ajanlar.'],
    [47, 'Ayşe, Ajanlar topluluğunun sahipliğini sana devretmek istiyor.', 'Ayşe wants to hand ownership of Ajanlar over to you.'],
    [48, '“Genel” sohbetinde bir mesaj şikâyet edildi.', 'A message was reported in the “Genel” chat.'],
  ])('row %i: %s', (_row, turkish, english) => {
    expect(englishNotificationText(turkish)).toBe(english);
  });

  it('collapses white space before matching', () => {
    expect(englishNotificationText('  Ayşe \n seni   takip etmeye\tbaşladı. ')).toBe('Ayşe started following you.');
  });

  it('keeps texts of no row, and Turkish, as the site sent them', () => {
    expect(englishNotificationText('Yeni bir özellik geldi.')).toBeNull();
    expect(englishNotificationText('#D-4a çözüldü.')).toBeNull();
    expect(englishNotificationText('sana 5 jeton gönderdi.')).toBeNull();
    expect(notificationText('Yeni  bir özellik geldi.', 'en')).toBe('Yeni  bir özellik geldi.');
    expect(notificationText('Ayşe seni takip etmeye başladı.', 'tr')).toBe('Ayşe seni takip etmeye başladı.');
    expect(notificationText('Ayşe seni takip etmeye başladı.', 'en')).toBe('Ayşe started following you.');
  });
});

// No time is measured here: a matcher that backtracks over these texts runs past the test's
// own time-out (a hundred kilobytes of the new-topic separators took 41 s).
describe('long texts made of the table\'s separators', () => {
  it('reads 100 KB of the new-topic separators as no row', () => {
    const text = topicSeparators(100_000);
    expect(text.length).toBeGreaterThanOrEqual(100_000);
    expect(englishNotificationText(text)).toBeNull();
    expect(notificationText(text, 'en')).toBe(text);
  });

  it.each(hostileNotifications(100_000).map((hostile) => [hostile.name, hostile] as const))('%s', (_name, hostile) => {
    expect(englishNotificationText(hostile.text)).toBe(hostile.english);
  });
});
