// The preferences store of the page: the game's saved progress in localStorage. page.js hands
// these calls to the game (Module.page.storageGet / storageSet).
"use strict";

window.shopalongPrefsStore = (function () {
  return {
    // The stored text, or null when there is none.
    get: function (key) {
      try { return window.localStorage.getItem(key); } catch (e) { return null; }
    },
    // null when the value is stored, else the browser's reason.
    set: function (key, value) {
      try { window.localStorage.setItem(key, value); return null; }
      catch (e) { return String(e && e.name || e); }
    }
  };
})();
