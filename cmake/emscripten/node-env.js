// Programs run by node see the environment of the process that started them
// (emscripten's own environment is otherwise a fixed default).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
