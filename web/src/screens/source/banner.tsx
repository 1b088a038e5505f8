// A line above the section: the browser preview's note or the warning of cached content.
import type { ReactNode } from 'react';
import { Info, TriangleAlert } from 'lucide-react';

export interface BannerProps {
  tone: 'info' | 'warning';
  children: ReactNode;
}

export function Banner({ tone, children }: BannerProps) {
  return (
    <div className="sv-banner" data-tone={tone} role={tone === 'warning' ? 'status' : undefined}>
      {tone === 'warning' ? <TriangleAlert size={16} aria-hidden /> : <Info size={16} aria-hidden />}
      <div className="sv-banner-text">{children}</div>
    </div>
  );
}
