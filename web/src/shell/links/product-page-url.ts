// The site's page of a marketplace product.
import { SITE_URL } from '../../config/build-settings';

export function productPageUrl(id: string): string {
  return `${SITE_URL}/product?id=${encodeURIComponent(id)}`;
}
