// The preferences store of the page: the game's saved progress in localStorage. page.js hands
// these calls to the game (Module.page.storageGet / storageSet / storageWatch).
"use strict";

window.shopalongPrefsStore = (function () {
  function reason(e) { return String(e && e.name || e); }
  return {
    // {value, error}: the stored text (null when there is none), or why it cannot be read (a
    // browser with storage switched off throws SecurityError). A value that cannot be read is
    // not an empty one: the game then never writes over it.
    get: function (key) {
      try { return { value: window.localStorage.getItem(key), error: null }; }
      catch (e) { return { value: null, error: reason(e) }; }
    },
    // null when the value is stored, else the browser's reason (QuotaExceededError, …).
    set: function (key, value) {
      try { window.localStorage.setItem(key, value); return null; }
      catch (e) { return reason(e); }
    },
    // Calls changed() when another tab of the game changes the value under `key` (the storage
    // event fires in every other tab of the same site, never in the one that wrote).
    watch: function (key, changed) {
      window.addEventListener("storage", function (e) {
        if (e.key === key || e.key === null) changed();
      });
    }
  };
})();
