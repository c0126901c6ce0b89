// Page functions the C++ side of the browser build links against.
mergeInto(LibraryManager.library, {
  // SDL2's emscripten audio and callbacks call these page helpers by name (emscripten's own SDL2
  // port adds them the same way); referencing them here brings them into nightpaw.js.
  nightpaw_js_sdl_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  nightpaw_js_sdl_needs: function () {},
});
