// The utility cluster's slab: its surface is as wide as the row of controls (full) or, condensed,
// that less the search button's label and the separator (mini). Condensed, the search button
// slides right into a 36 px circle and the rest of the row keeps its place.
import { useLayoutEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { useLanguage } from '../../i18n/language';

export interface ClusterWidths {
  full: number;
  mini: number;
}

/** Before the first measure. */
export const INITIAL_CLUSTER_WIDTHS: ClusterWidths = { full: 300, mini: 180 };
const SLAB_PADDING = 12;
const SEARCH_CIRCLE = 36;

/** The slab's two widths from the row of controls, the search button and the separator with its margins. */
export function clusterWidths(rowWidth: number, searchWidth: number, separatorWidth: number): ClusterWidths {
  const full = Math.round(rowWidth) + SLAB_PADDING;
  return { full, mini: Math.round(full - (searchWidth - SEARCH_CIRCLE + separatorWidth)) };
}

/** Whether the cluster is condensed, from the chrome's state and the cluster's own hover and focus. */
export function clusterCondensed(chrome: 'island' | 'scroll' | undefined, narrow: boolean, hovered: boolean, focused: boolean): boolean {
  if (chrome === 'island' || narrow) return true;
  return chrome === 'scroll' && !hovered && !focused;
}

function outerWidth(element: Element): number {
  const style = getComputedStyle(element);
  return element.getBoundingClientRect().width + (parseFloat(style.marginLeft) || 0) + (parseFloat(style.marginRight) || 0);
}

export interface UtilityClusterProps {
  chrome: 'island' | 'scroll' | undefined;
  narrow: boolean;
  children: ReactNode;
}

export function UtilityCluster({ chrome, narrow, children }: UtilityClusterProps) {
  const language = useLanguage();
  const row = useRef<HTMLDivElement>(null);
  const [widths, setWidths] = useState(INITIAL_CLUSTER_WIDTHS);
  const [hovered, setHovered] = useState(false);
  const [focused, setFocused] = useState(false);

  // Measured on resize of the row (a label, a badge or a language change) and when the language changes.
  useLayoutEffect(() => {
    const element = row.current;
    if (!element) return undefined;
    const measure = () => {
      const search = element.querySelector('.dk-search');
      const separator = element.querySelector(':scope > .dk-separator');
      if (!search || !separator) return;
      const next = clusterWidths(element.getBoundingClientRect().width, search.getBoundingClientRect().width, outerWidth(separator));
      setWidths((current) => (current.full === next.full && current.mini === next.mini ? current : next));
    };
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [language]);

  const condensed = clusterCondensed(chrome, narrow, hovered, focused);
  const style = {
    '--dk-cluster-width': `${condensed ? widths.mini : widths.full}px`,
    '--dk-search-shift': `${condensed ? widths.full - widths.mini : 0}px`,
  } as CSSProperties;
  return (
    <div className="dk-cluster" data-condensed={condensed ? '' : undefined} style={style}>
      <span className="dk-cluster-surface" aria-hidden />
      <div
        className="dk-cluster-row"
        ref={row}
        onPointerEnter={(event) => {
          if (event.pointerType === 'mouse') setHovered(true);
        }}
        onPointerLeave={() => setHovered(false)}
        onFocus={(event) => setFocused(event.target.matches(':focus-visible'))}
        onBlur={(event) => {
          if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setFocused(false);
        }}
      >
        {children}
      </div>
    </div>
  );
}
