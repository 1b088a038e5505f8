// The developer's own submissions and products as `site_my_products` answers them, and the loader
// that follows the signed-in account.
import { siteMyProducts } from '../../../ipc/site';
import { useSiteData, type SiteData } from '../../../shell/site-kit/site-data-loader';

export interface SubmissionRow {
  repo: string;
  note: string;
  agents: string[];
  status: string;
  at: number;
}

export interface ProductRow {
  id: string;
  title: string;
  summary: string;
  agents: string[];
  price: number;
  kind: string;
  category: string | null;
  status: string;
  featured: boolean;
  note: string | null;
  updatedAt: number;
  sales: number;
  sales30: number;
  earned: number;
  saves: number;
  views: number;
  attempts: number;
  downloads: number;
  coverUrl: string | null;
}

export interface MyProducts {
  submissions: SubmissionRow[];
  products: ProductRow[];
  productsNeedVerification: boolean;
}

/** The repositories of the live free submissions, for the Updates section; none while unknown. */
export function live_submission_repos(answer: MyProducts | null): string[] {
  return (answer?.submissions ?? []).filter((submission) => submission.status === 'live').map((submission) => submission.repo);
}

const loadMyProducts = () => siteMyProducts() as Promise<MyProducts>;
const isEmptyAnswer = (answer: MyProducts) => answer.submissions.length === 0 && answer.products.length === 0;

/** The signed-in developer's submissions and products: none while signed out, kept through a failed reload. */
export function useMyProducts(): SiteData<MyProducts> {
  return useSiteData('my-products', loadMyProducts, isEmptyAnswer);
}
