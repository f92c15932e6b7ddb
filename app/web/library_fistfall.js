// The page-side half of the web backend: storage, sound, vibration, fullscreen and the messages the
// page shows. Linked into fistfall.js as an emscripten JS library; the page (index.html) may set
// Module.onGameStarted and Module.showProblem.
mergeInto(LibraryManager.library, {
  $fistfallPage: {
    storage: { syncing: false, again: false, synced: 0, kept: false },
    audio: null,
  },

  fistfall_storage_open__deps: ['$fistfallPage', '$FS', '$IDBFS'],
  fistfall_storage_open: function (directory) {
    var path = UTF8ToString(directory);
    var storage = fistfallPage.storage;
    FS.mkdir(path);
    var opened = function () { Module['_fistfall_storage_opened'](); };
    try {
      if (typeof indexedDB === 'undefined') throw new Error('this browser has no IndexedDB');
      FS.mount(IDBFS, {}, path);
    } catch (e) {
      console.warn('Fistfall: saves are off in this browser (' + e.message + '); playing from defaults');
      opened();
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('Fistfall: the browser refused its storage (' + error + '); playing from defaults');
      } else {
        storage.kept = true;
      }
      opened();
    });
  },

  fistfall_storage_sync__deps: ['$fistfallPage', '$FS'],
  fistfall_storage_sync: function () {
    var storage = fistfallPage.storage;
    if (!storage.kept) return;
    // One copy at a time; saves made meanwhile go out with one more copy after it.
    if (storage.syncing) {
      storage.again = true;
      return;
    }
    storage.syncing = true;
    FS.syncfs(false, function (error) {
      storage.syncing = false;
      if (error) console.warn('Fistfall: the browser did not keep the latest save (' + error + ')');
      else storage.synced++;
      if (storage.again) {
        storage.again = false;
        _fistfall_storage_sync();
      }
    });
  },

  fistfall_audio_open__deps: ['$fistfallPage'],
  fistfall_audio_open: function (sampleRate) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    var context;
    try {
      context = new Context({ sampleRate: sampleRate });
    } catch (e) {
      console.warn('Fistfall: no sound (' + e.message + ')');
      return;
    }
    var node = context.createScriptProcessor(2048, 0, 1);
    node.onaudioprocess = function (event) {
      var out = event.outputBuffer.getChannelData(0);
      var samples = Module['_fistfall_audio_render'](out.length);
      if (!samples) {
        out.fill(0);
        return;
      }
      out.set(HEAPF32.subarray(samples >> 2, (samples >> 2) + out.length));
    };
    node.connect(context.destination);
    // Browsers let a page make sound only after the player touched, clicked or typed on it.
    var resume = function () {
      if (audio.paused) return;
      context.resume();
    };
    var audio = { context: context, node: node, paused: false, resume: resume };
    ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, resume, true);
    });
    fistfallPage.audio = audio;
  },

  fistfall_audio_close__deps: ['$fistfallPage'],
  fistfall_audio_close: function () {
    var audio = fistfallPage.audio;
    if (!audio) return;
    ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
      window.removeEventListener(type, audio.resume, true);
    });
    audio.node.disconnect();
    audio.context.close();
    fistfallPage.audio = null;
  },

  fistfall_audio_pause__deps: ['$fistfallPage'],
  fistfall_audio_pause: function (paused) {
    var audio = fistfallPage.audio;
    if (!audio) return;
    audio.paused = !!paused;
    if (paused) audio.context.suspend();
    else audio.context.resume();
  },

  fistfall_can_vibrate: function () {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
  },

  fistfall_vibrate: function (milliseconds) {
    navigator.vibrate(milliseconds);
  },

  fistfall_toggle_fullscreen: function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
  },

  fistfall_css_dpi: function () {
    // A CSS pixel is a 96th of an inch on a desktop; phones lay pages out at about 160 per inch.
    return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 160 : 96;
  },

  fistfall_show_problem: function (text) {
    var message = UTF8ToString(text);
    if (Module['showProblem']) Module['showProblem'](message);
  },

  fistfall_game_started__deps: ['$fistfallPage'],
  fistfall_game_started: function () {
    // What the browser test reads of the game (and a developer can, from the page's console).
    Module['fistfallTest'] = {
      state: function () {
        return JSON.parse(UTF8ToString(Module['_fistfall_test_state']()));
      },
      finishLevel: function () {
        return Module['_fistfall_test_finish_level']() === 1;
      },
      savesKept: function () {
        return fistfallPage.storage.synced;
      },
      syncing: function () {
        return fistfallPage.storage.syncing || fistfallPage.storage.again;
      },
    };
    if (Module['onGameStarted']) Module['onGameStarted']();
  },
});
