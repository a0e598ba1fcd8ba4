// The page around the game: starts it with the test flags of its address, sends its log to the
// console, starts the sound with the first touch or key, and lets scripts read the game's state.
//
//   index.html?args=--autoplay%20--rank%203   flags for the game (only the ones below)
//   window.slidePuzzle.state()                the state as --dump-state writes it (an object)
//   window.slidePuzzle.synced()               a promise, once every save so far is in the
//                                             browser's storage: true, or false if storing failed
'use strict';

(() => {
  // The flags a page may pass on, and whether each takes a value.
  const flags = new Map([
    ['--autoplay', false], ['--rank', true], ['--games', true], ['--lang', true],
    ['--verbose', false], ['--seconds', true], ['--frames', true],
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

  // The game's log lines start with their level.
  function printError(text) {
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
