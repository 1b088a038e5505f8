// The overview of a program with nothing installed and no agents, in the given theme: what a
// signed-in frame needs before a site screen can be shown.
export const emptyOverview = (theme: string) => ({
  total: 0, skills: 0, mcp: 0, installable: 0, generatedAt: '', source: 'test', agents: [], installed: [], history: [],
  favorites: [], preferences: { theme, layout: 'grid', target: '' }, featured: [], authors: [], categories: [], tags: [],
});
