// The page around the game: starts it with the test flags of its address, sends its log to the
// console, starts the sound with the first touch or key, offers the full screen on touch screens,
// keeps the site for playing offline (service-worker.js), and lets scripts read the game's state.
//
//   index.html?args=--autoplay%20--rank%203   flags for the game (only the ones below)
//   window.slidePuzzle.state()                the state as --dump-state writes it (an object)
//   window.slidePuzzle.synced()               a promise, once every save so far is in the
//                                             browser's storage: true, or false if storing failed
//
// With --verbose the page also says when the first frame and the cover reached the screen, in
// milliseconds after the navigation began (performance.now()).
'use strict';

(() => {
  // The flags a page may pass on, and whether each takes a value.
  const flags = new Map([
    ['--autoplay', false], ['--rank', true], ['--games', true], ['--lang', true],
    ['--verbose', false], ['--seconds', true], ['--frames', true], ['--deal', true], ['--date', true],
    ['--theme', true],
  ]);

  function gameArguments() {
    const given = new URLSearchParams(window.location.search).get('args');
    const words = given ? given.trim().split(/\s+/).filter((word) => word !== '') : [];
    const kept = [];
    for (let i = 0; i < words.length; ++i) {
      if (!flags.has(words[i])) {
        console.warn(`slidepuzzle page: ignored "${words[i]}": the page passes on only ${[...flags.keys()].join(' ')}`);
        continue;
      }
      kept.push(words[i]);
      if (flags.get(words[i]) && i + 1 < words.length) {
        kept.push(words[++i]);
      }
    }
    return kept;
  }

  // The game says when each scene first reached the screen (a verbose line): the first is the
  // first frame drawn, and the cover the moment a player can play.
  const sceneShown = /^info: Scene (\S+) shown at /;
  let firstFrameSeen = false;
  function timeStartUp(text) {
    const shown = sceneShown.exec(text);
    if (!shown) {
      return;
    }
    const ms = performance.now().toFixed(1);
    if (!firstFrameSeen) {
      firstFrameSeen = true;
      console.log(`slidepuzzle page: first frame drawn at ${ms} ms`);
    }
    if (shown[1] === 'CoverScene') {
      console.log(`slidepuzzle page: cover shown at ${ms} ms`);
    }
  }

  // The game's log lines start with their level.
  function printError(text) {
    timeStartUp(text);
    if (text.startsWith('error:')) {
      console.error(text);
    } else if (text.startsWith('warning:')) {
      console.warn(text);
    } else {
      console.log(text);
    }
  }

  // Browsers start sound only from a user gesture; Chrome counts the end of a touch, not its start.
  function resumeAudio() {
    const context = window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (context && context.state === 'suspended') {
      context.resume();
    }
  }
  for (const type of ['touchend', 'keydown', 'mousedown']) {
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });
  }

  const canvas = document.getElementById('canvas');
  // The canvas takes the keys once the page is touched or clicked.
  canvas.addEventListener('pointerdown', () => canvas.focus());

  // The full-screen button: on touch screens, while the browser allows the full screen and the
  // page is not in it already (nor installed, when the phone shows it without the browser's bars).
  // A page may ask for the full screen only in answer to the user: at the end of a touch.
  const fullscreenButton = document.getElementById('fullscreen');
  const root = document.documentElement;
  const touchScreen = window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  const installed = window.matchMedia('(display-mode: standalone), (display-mode: fullscreen)');
  function inFullscreen() {
    return Boolean(document.fullscreenElement || document.webkitFullscreenElement);
  }
  function showFullscreenButton() {
    const allowed = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    fullscreenButton.hidden = !(touchScreen && allowed && !installed.matches && !inFullscreen());
  }
  function enterFullscreen(event) {
    event.preventDefault(); // and no click after the touch
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    Promise.resolve(request.call(root, { navigationUI: 'hide' }))
      // The game is made for portrait; a phone that can hold it there does.
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('portrait'))
      .catch(() => {});
  }
  fullscreenButton.addEventListener('touchend', enterFullscreen);
  fullscreenButton.addEventListener('click', enterFullscreen);
  for (const type of ['fullscreenchange', 'webkitfullscreenchange']) {
    document.addEventListener(type, showFullscreenButton);
  }
  installed.addEventListener('change', showFullscreenButton);
  showFullscreenButton();

  // Browsers keep a site for offline use only over https and on this machine.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('service-worker.js').catch((error) => {
        console.warn(`slidepuzzle page: the game is not kept for playing offline: ${error.message}`);
      });
    });
  }

  window.Module = {
    canvas,
    arguments: gameArguments(),
    // Where an installed desktop game lives: it finds its data beside it, in /usr/share/slidepuzzle.
    thisProgram: '/usr/bin/slidepuzzle',
    print: (text) => console.log(text),
    printErr: printError,
  };

  window.slidePuzzle = {
    state() {
      const text = window.Module.UTF8ToString(window.Module._slidepuzzle_state());
      return JSON.parse(text);
    },
    synced() {
      const folder = window.Module.dataFolder;
      return folder ? folder.stored() : Promise.resolve(true);
    },
  };
})();
