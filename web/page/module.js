// The page's bindings to the program in WebAssembly (vlnoska-wasm.js): the
// module, the numbers and names the build wrote into the page from the
// program (#pageConstants, web/pageprotocol.h: the events, pointer phases,
// kinds and targets and the module's answer to a pointer, font roles, the
// controls' roles in the run, the tab chain, the menus and the dialogs), the
// texts in the user's language that the module gives by key, the queue of
// clicks for the program's event pump, the keyboard focus as the desktop
// moves it, the live region and the error box.
// The page's script is this file and, in this order, equations.js,
// canvas.js, layout.js, printout.js, menu.js, values.js, readout.js, pointer.js and
// startup.js,
// joined by the build into one module script (web/CMakeLists.txt's
// page_scripts); each uses only what the files before it define.
const $ = (id) => document.getElementById(id);
const constants = JSON.parse($('pageConstants').textContent);
const { design, events: Event, fontRoles: Font, fontMetrics: Metric, dataKinds: DataKind } = constants;
if (typeof globalThis.createVlnoska !== 'function') throw new Error($('errorBox').dataset.notLoaded);
const module = await globalThis.createVlnoska();
// The interface speaks the first of the browser's languages that it has
// (English where it has none of them), its texts asked for below; the page's
// lang follows, for screen readers and hyphenation.
document.documentElement.lang = module.ccall('vlnoska_set_languages', 'string', ['string'],
  [(navigator.languages?.length ? navigator.languages : [navigator.language ?? '']).join(',')]);
// The texts beyond the design's by key, in the user's language: the markup
// has them in English, its elements marked by their keys (web/pagetexts.h).
const text = (key) => module.ccall('vlnoska_page_text', 'string', ['string'], [key]);
for (const element of document.querySelectorAll('[data-text]')) element.textContent = text(element.dataset.text);
for (const element of document.querySelectorAll('[data-label]'))
  element.setAttribute('aria-label', text(element.dataset.label));

const fields = constants.fields.map($);          // by the program's InputField
const runButtons = constants.runButtons.map($);  // by the program's RunButton

// The page's state: the window is built (startup.js).
const state = { ready: false };

// The browser's turn in a fast run: a message to ourselves queues behind the
// clicks, and the browser paints before it whenever a frame is due, so the
// run loses no more than the paint itself (a timer would wait at least 4 ms,
// an animation frame up to a whole frame).
const turn = new MessageChannel();
const turnWaiters = [];
turn.port1.onmessage = () => turnWaiters.shift()?.();
function nextFrame(resolve) {
  turnWaiters.push(resolve);
  turn.port2.postMessage(0);
}

// The keyboard focus as the desktop moves it: off a button that is disabled
// (Start when a run starts) to the next tab stop that works, Stop.
const tabOrder = constants.tabChain.map($);
function focusNextAfter(element) {
  const from = tabOrder.indexOf(element);
  for (let i = 1; i <= tabOrder.length; ++i) {
    const next = tabOrder[(from + i) % tabOrder.length];
    if (!next.disabled) {
      next.focus();
      return;
    }
  }
}
// What a screen reader hears once; the same text twice is still a change.
let spoken = '';
function speak(message) {
  spoken = message === spoken ? `${message}\u00a0` : message;
  $('status').textContent = spoken;
}

// The error box, as the desktop's event loop shows it; resolves when closed.
function showError(text) {
  return new Promise((resolve) => {
    const box = $('errorBox');
    const before = document.activeElement;
    $('errorText').textContent = text;
    box.addEventListener('close', () => {
      // The focus goes back where it was, or on to the button that works
      // (Stop, when the error halted the run with Start off).
      if (before && tabOrder.includes(before) && !before.disabled) before.focus();
      else focusNextAfter(before && tabOrder.includes(before) ? before : runButtons[0]);
      resolve();
    }, { once: true });
    box.showModal();
    $('errorOk').focus();
  });
}
$('errorOk').addEventListener('click', () => $('errorBox').close());
// An error of the page's own (what the browser refused): the command's own
// words and the reason, as the program words its errors (ErrorBoxText).
function pageError(failure, error) {
  const reason = String(error?.message || error || '');
  return showError(module.ccall('vlnoska_failure_text', 'string', ['string', 'string'], [failure, reason]));
}
// What a module entry made, or its error's text in the error box (null).
function fromModule(pointer) {
  if (pointer !== 0) return module.UTF8ToString(pointer);
  showError(module.UTF8ToString(module._vlnoska_take_error()));
  return null;
}

// What the program calls (see web/pagebindings.cpp); canvas.js adds the
// chart's and the spring's.
const queue = [];
globalThis.vlnoskaPage = {
  readText: (field) => fields[field].value,
  setEnabled(button, enabled) {
    const control = runButtons[button];
    const focused = document.activeElement === control;
    control.disabled = !enabled;
    if (focused && !enabled) focusNextAfter(control);
  },
  slowChecked: () => $(constants.slowMode).checked,
  nextEvent(startAllowed) {
    if (queue.length === 0 || (queue[0] === Event.Start && !startAllowed)) return Event.None;
    return queue.shift();
  },
  nextFrame(resolve) { nextFrame(resolve); },
  // A press, a release or a key waits for the page (Chromium's
  // isInputPending; other browsers cannot tell, and the run's frames are
  // its turns there).
  inputPending: () => navigator.scheduling?.isInputPending?.() ?? false,
  showError,
  // The error of an entry that returns at once: its box opens after the
  // entry, and after any box open now.
  reportError(message) {
    reported = reported.then(() => showError(message));
  },
};
let reported = Promise.resolve();

// Hands the queued clicks to the program; a Start runs until its run ends.
let dispatching = false;
async function dispatch() {
  if (dispatching || !state.ready) return;
  dispatching = true;
  try {
    // A handler's error opens the error box from inside the module.
    while (queue.length > 0) await module.ccall('vlnoska_dispatch', null, [], [], { async: true });
  } finally {
    dispatching = false;
    if (queue.length === 0) publishSettled(true);
  }
}
function post(event) {
  publishSettled(false);
  queue.push(event);
  dispatch();
}
// For the tests and the bench: body[data-settled] is "false" from the moment
// a click is queued, and "true" once the module has handled every queued
// click (a Start: its whole run) and the browser has drawn the frame after
// it, so that the canvases and the chart's data then show where the run
// ended. A test waits for it instead of for a time. (Start-up sets it first.)
let settledFrame = 0;
function publishSettled(settled) {
  cancelAnimationFrame(settledFrame);
  if (!settled) {
    document.body.dataset.settled = 'false';
    return;
  }
  settledFrame = requestAnimationFrame(() => {
    if (!dispatching && queue.length === 0) document.body.dataset.settled = 'true';
  });
}
for (const [id, event] of Object.entries(constants.clicks)) $(id).addEventListener('click', () => post(event));
