// Values fixed when the interface is built. The build reads them from the environment
// (ZUV_SITE_URL, ZUV_SKILLS_REGISTRY_URL, ZUV_GITHUB_WEB_URL), with the same defaults as the program's own build
// settings; tests and plain `vite build` runs use the defaults.

declare const __ZUV_SITE_URL__: string;
declare const __ZUV_SKILLS_REGISTRY_URL__: string;
declare const __ZUV_GITHUB_WEB_URL__: string;

function origin(value: string, fallback: string): string {
  const text = typeof value === 'string' && value.length > 0 ? value : fallback;
  return text.replace(/\/+$/, '');
}

/** The site's base URL: an https origin without a trailing "/". */
export const SITE_URL: string = origin(
  typeof __ZUV_SITE_URL__ === 'string' ? __ZUV_SITE_URL__ : '',
  'https://zuvskills.example',
);

/** The skills registry's web address (ClawHub), an https origin without a trailing "/". */
export const SKILLS_REGISTRY_URL: string = origin(
  typeof __ZUV_SKILLS_REGISTRY_URL__ === 'string' ? __ZUV_SKILLS_REGISTRY_URL__ : '',
  'https://clawhub.ai',
);

/** GitHub's web address, an https origin without a trailing "/". */
export const GITHUB_WEB_URL: string = origin(
  typeof __ZUV_GITHUB_WEB_URL__ === 'string' ? __ZUV_GITHUB_WEB_URL__ : '',
  'https://github.com',
);

/** The host name of the site, for texts that name it. */
export const SITE_HOST: string = (() => {
  try {
    return new URL(SITE_URL).host;
  } catch {
    return SITE_URL;
  }
})();
