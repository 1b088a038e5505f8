// The site writes its notifications in Turkish. In English each text, with its runs of white
// space collapsed, is tried against this ordered table; the first row whose Turkish side
// matches the whole text gives the English text with the captured parts put in.
//
// Turkish side: {n} any text (at least one character); {n digits}, {n word} (no white space),
// {n amount} (digits and dots); {n first} any text up to the first ", "; {n: a / b} exactly one
// of the listed texts; [ ... ] an optional piece.
// English side: {n}; {n count: x / y} the count, a space, x for exactly "1" else y; {n*} the
// sender, "Someone" for "Biri"; {n badge} through the names table ({n lower badge} in lower
// case); {n kind} the kind of submission; {n choice: a / b} the text at the place of the
// Turkish alternative that matched; [ ... ] written when the Turkish optional piece at the same
// place was present.
export const NOTIFICATION_PATTERNS: ReadonlyArray<readonly [turkish: string, english: string]> = [
  ["ZUV ekibi #D-{1 digits} kaydını yanıtladı.", "The ZUV team replied to #D-{1}."], // 1
  ["#D-{1 digits} çözüldü.", "#D-{1} is solved."], // 2
  ["{1} seni takip etmeye başladı.", "{1} started following you."], // 3
  ["{1} seninle bağlantı kurmak istiyor.", "{1} wants to connect with you."], // 4
  ["{1} bağlantı isteğini kabul etti.", "{1} accepted your connection request."], // 5
  ["{1} sana mesaj gönderdi", "{1} sent you a message"], // 6
  ["{1} sana {2 digits} jeton gönderdi.[ “{3}”]", "{1*} sent you {2 count: token / tokens}.[ “{3}”]"], // 7
  ["{1} sana “{2}” rozeti verdi, {3 digits} jeton hesabına geçti.[ “{4}”]", "{1*} gave you the “{2 badge}” badge; {3 count: token / tokens} went to your account.[ “{4}”]"], // 8
  ["“{1}” bir Max üyesine açıldı. Kazancına {2 digits} kredi eklendi.", "A Max member unlocked “{1}”. {2 count: credit / credits} added to your earnings."], // 9
  ["“{1}” paketi satıldı. Kazancına {2 digits} kredi eklendi.", "The “{1}” bundle sold. {2 count: credit / credits} added to your earnings."], // 10
  ["“{1}” satıldı. Kazancına {2 digits} kredi eklendi.", "“{1}” sold. {2 count: credit / credits} added to your earnings."], // 11
  ["{1 digits} ek kredi hesabına yüklendi.", "{1 count: extra credit / extra credits} added to your account."], // 12
  ["{1 word} planın açıldı. {2 digits} kredin hazır.", "Your {1} plan is active. {2 count: credit / credits} ready to use."], // 13
  ["{1}, “{2}” topluluğunda yeni konu açtı: “{3}”", "{1} started a new topic in “{2}”: “{3}”"], // 14
  ["“{1}” konusunda yanıtın çözüm seçildi.", "Your reply in “{1}” was picked as the solution."], // 15
  ["Güncellemelerini senin yerine paylaşalım mı? Bir kez soruyoruz; yanıtını geliştirici alanından verebilirsin.", "Shall we share your updates for you? We only ask once; you can answer in the developer area."], // 16
  ["“{1}” fiyatı {2 digits} kredi olarak güncellendi.", "The price of “{1}” is now {2 count: credit / credits}."], // 17
  ["{1} artık {2: Resmî / Doğrulanmış}.", "{1} now has the “{2 badge}” badge."], // 18
  ["“{1}” topluluğunun sahibi artık sensin.", "You are now the owner of “{1}”."], // 19
  ["“{1}” {2 word} güncellemesi yayında. Ölçüm başladı.", "The {2} update of “{1}” is live. Measuring has started."], // 20
  ["“{1}” {2 word} güncellemesi uygun bulunmadı.[ Not: {3}]", "The {2} update of “{1}” wasn’t approved.[ Note: {3}]"], // 21
  ["“{1}” {2 digits}. sürümü yayında. Ölçüm başladı.", "Version {2} of “{1}” is live. Measuring has started."], // 22
  ["“{1}” {2 digits}. sürümü uygun bulunmadı.[ Not: {3}]", "Version {2} of “{1}” wasn’t approved.[ Note: {3}]"], // 23
  ["“{1}” {2: ücretli skill’in / reponun / paketin} yayında.[ Öne çıkanlara da alındı.]", "Your {2 kind} “{1}” is live.[ It was also added to Featured.]"], // 24
  ["“{1}” {2: ücretli skill’in / reponun / paketin} uygun bulunmadı.[ Not: {3}]", "Your {2 kind} “{1}” wasn’t approved.[ Note: {3}]"], // 25
  ["“{1}” {2 word} ölçüldü: güç {3 digits} → {4 digits}.", "“{1}” {2} was measured: power {3} → {4}."], // 26
  ["{1} seni {2} sohbetinde andı", "{1} mentioned you in the {2} chat"], // 27
  ["{1} topluluğunda “{2}” rozetini kazandın.", "You earned the “{2 badge}” badge in {1}."], // 28
  ["{1} “{2}” rozetini aldı: {3 digits} {4: üye / çözülmüş konu}.", "{1} earned the “{2 badge}” badge: {3} {4 choice: members / solved topics}."], // 29
  ["“{1}” için puan beyanın yayında. Skill sayfasında ölçümden ayrı, “Yayıncının iddiası” olarak görünür.", "Your score claim for “{1}” is live. The skill page shows it as “Publisher’s claim”, apart from the measurement."], // 30
  ["“{1}” için puan beyanın {2: kaldırıldı / uygun bulunmadı}.[ Not: {3}]", "Your score claim for “{1}” was {2 choice: removed / not approved}.[ Note: {3}]"], // 31
  [
    "{1: Partnerlik / Kurumsal paket / Öne çıkarma / Entegrasyon} başvurun {2: kabul edildi. Artık doğrulanmış partnersin / kabul edildi. Seninle iletişime geçeceğiz / uygun bulunmadı}.[ Not: {3}]",
    "Your {1 lower badge} application {2 choice: was accepted. You are now a verified partner / was accepted. We’ll be in touch / wasn’t approved}.[ Note: {3}]",
  ], // 32
  ["Geliştirici başvurun onaylandı. Artık ücretli skill satabilirsin.[ Not: {1}]", "Your developer application was approved. You can now sell paid skills.[ Note: {1}]"], // 33
  ["Geliştirici başvurun uygun bulunmadı.[ Not: {1}]", "Your developer application wasn’t approved.[ Note: {1}]"], // 34
  ["Onaylı geliştirici rozetin kaldırıldı.[ Not: {1}]", "Your verified developer badge was removed.[ Note: {1}]"], // 35
  ["Bir satın alman iade edildi[; {1 digits} kredi hesabına döndü].", "A purchase of yours was refunded[; {1 count: credit / credits} went back to your account]."], // 36
  ["Bir satışın iade edildi; kazancından düşüldü.", "One of your sales was refunded and taken off your earnings."], // 37
  ["{1 digits} kredilik ({2 amount} $) ödemen yapıldı.", "Your payout of {1} credits (${2}) was sent."], // 38
  ["{1 digits} kredilik ödeme talebin reddedildi; tutar bakiyene döndü.[ Not: {2}]", "Your payout request for {1} credits was declined; the amount went back to your balance.[ Note: {2}]"], // 39
  ["{1} güncellemene yorum yazdı: “{2}”", "{1} commented on your update: “{2}”"], // 40
  ["{1} “{2}” konuna yanıt yazdı.", "{1} replied to your topic “{2}”."], // 41
  ["{1} yorumuna yanıt verdi: “{2}”", "{1} replied to your comment: “{2}”"], // 42
  ["{1 first}, {2} topluluğuna katılmak istiyor.", "{1} wants to join {2}."], // 43
  ["{1 first}, {2} topluluğunun yeni sahibi.", "{1} is the new owner of {2}."], // 44
  ["{1} topluluğuna katılma isteğin kabul edildi.", "Your request to join {1} was accepted."], // 45
  ["{1} seni {2} topluluğuna davet etti.", "{1} invited you to {2}."], // 46
  ["{1 first}, {2} topluluğunun sahipliğini sana devretmek istiyor.", "{1} wants to hand ownership of {2} over to you."], // 47
  ["“{1}” sohbetinde bir mesaj şikâyet edildi.", "A message was reported in the “{1}” chat."], // 48
];

/** Badge and programme names, Turkish to English; an unlisted name stays as it is. */
export const BADGE_NAMES: Readonly<Record<string, string>> = {
  Resmî: 'Official',
  Doğrulanmış: 'Verified',
  'Büyüyen 100': 'Growing 100',
  'Büyüyen 1000': 'Growing 1000',
  Canlı: 'Lively',
  Yardımsever: 'Helpful',
  Yıldönümü: 'Anniversary',
  Kurucu: 'Founder',
  'İlk 10 üye': 'First 10',
  'Çözüm ustası': 'Solution master',
  'Sohbetin yıldızı': 'Chat star',
  'Sadık üye': 'Loyal member',
  'Kahve ısmarla': 'Buy a coffee',
  Alkış: 'Applause',
  'Temiz iş': 'Clean work',
  Coşturdun: 'You rocked',
  'Usta işi': 'Master work',
  Efsane: 'Legend',
  Partnerlik: 'Partnership',
  'Kurumsal paket': 'Enterprise pack',
  'Öne çıkarma': 'Featured placement',
  Entegrasyon: 'Integration',
};

/** The kinds of submission, as the Turkish texts write them. */
export const SUBMISSION_KINDS: Readonly<Record<string, string>> = {
  'ücretli skill’in': 'paid skill',
  reponun: 'repo',
  paketin: 'bundle',
};
