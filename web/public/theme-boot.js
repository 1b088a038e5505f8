/* ZUV skills: the first paint's theme. A classic script run from the page head before the
   interface's module script, so that the first paint already has the theme in use and a dark
   user never sees a light flash. It shares the stored key `zuv-theme` and the background table
   with src/theme/theme.ts. It is a file of its own because the page admits no inline script.
   Keep it tiny and ES5. */
(function () {
  var BACKGROUNDS = { light: '#F7F3EC', dark: '#070709' };
  var root = document.documentElement;
  var media = null;
  if (typeof window.matchMedia === 'function') {
    try {
      media = window.matchMedia('(prefers-color-scheme: dark)');
    } catch (e) {
      media = null;
    }
  }

  function storedPreference() {
    try {
      var value = window.localStorage.getItem('zuv-theme');
      return value === 'light' || value === 'dark' ? value : 'system';
    } catch (e) {
      return 'system';
    }
  }

  function resolve(preference) {
    if (preference === 'light' || preference === 'dark') return preference;
    return media && media.matches ? 'dark' : 'light';
  }

  function apply(theme) {
    var background = BACKGROUNDS[theme];
    root.setAttribute('data-theme', theme);
    root.style.colorScheme = theme;
    root.style.backgroundColor = background;
    var meta = document.querySelector('meta[name="theme-color"]');
    if (meta) meta.setAttribute('content', background);
  }

  apply(resolve(storedPreference()));

  if (media) {
    var onChange = function () {
      var preference = storedPreference();
      if (preference === 'system') apply(resolve(preference));
    };
    if (typeof media.addEventListener === 'function') media.addEventListener('change', onChange);
    else if (typeof media.addListener === 'function') media.addListener(onChange);
  }
})();
