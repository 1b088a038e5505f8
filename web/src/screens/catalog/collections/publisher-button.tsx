// The publisher of an item as a button: the owner, "/" and the repository name; it opens Browse
// filtered by the item's author.
import type { Item } from '../../../ipc/types';
import { publisherOf } from '../../../catalog/item-rules';
import { pickText } from '../../../i18n';
import { OutsideText } from '../../../ui';

export function PublisherButton({ item, onPublisher }: { item: Item; onPublisher: (author: string) => void }) {
  const { owner, repository } = publisherOf(item);
  return (
    <button
      type="button"
      className="co-publisher"
      aria-label={pickText(`All tools from ${owner}`, `${owner} yayıncısının tüm araçları`)}
      onClick={() => onPublisher(item.author)}
    >
      <OutsideText text={`${owner}/${repository}`} />
    </button>
  );
}
