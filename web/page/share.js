// A shared setup (the module's web/pageshare.h decides everything): a link's
// fragment, location.hash, which no server ever sees, fills the fields and
// "pomalu" as the link says, with the page's decimal separator; nothing else
// changes, and a run starts only when Start is pressed. What a link cannot
// give is said once, in the error box, and the fields keep the page's own
// values (at start-up) or what they hold (a link given to the open page, when
// only its fragment changed). The fields take the values as text, never as
// markup. And the chart menu's "Copy link to this setup" and "Show code for
// the class" (the model's entries and dialog). It comes after the start-up:
// the window is built.

// The fields in the program's InputField order: mass, stiffness, displacement.
const [massField, stiffnessField, displacementField] = fields;
const slowBox = $(constants.slowMode);
function applySetupLink(atStartup) {
  const setup = JSON.parse(module.ccall('vlnoska_setup_from_link', 'string', ['string', 'number'],
                                        [location.hash, atStartup ? 1 : 0]));
  if (!setup.carries) return;
  if (setup.message) {
    // After an error box that is open now, never over it.
    const box = $('errorBox');
    const show = () => showError(setup.message);
    if (box.open) box.addEventListener('close', show, { once: true });
    else show();
    return;
  }
  for (const [field, value] of [[massField, setup.mass], [stiffnessField, setup.stiffness],
                                [displacementField, setup.displacement]])
    if (value !== null) field.value = value;
  if (setup.slow !== null && slowBox.checked !== setup.slow) {
    slowBox.checked = setup.slow;
    post(Event.SlowToggled); // as the user's tick: the run controller reads the box
  }
}
applySetupLink(true);
window.addEventListener('hashchange', () => applySetupLink(false));

// The link of the setup the fields hold, read as Start reads them (a text
// Start would refuse gets Start's message, and null), to this page's address
// (from disk, the school's where the build was given one).
function setupLink() {
  const answer = JSON.parse(module.ccall('vlnoska_setup_link', 'string',
    ['string', 'string', 'string', 'string', 'number'],
    [location.href, massField.value, stiffnessField.value, displacementField.value, slowBox.checked ? 1 : 0]));
  if (answer.error === undefined) return answer.link;
  showError(answer.error);
  return null;
}
// The code for the class: the code as large as the viewport allows, at whole
// device pixels a module (the module decides), its canvas on whole device
// pixels; the link beneath as text.
const codeDialog = constants.codeDialog;
function showSetupCode(link) {
  const ratio = window.devicePixelRatio || 1;
  const root = document.documentElement;
  const pointer = module.ccall('vlnoska_qr_code', 'number', ['string', 'number', 'number', 'number'],
                               [link, root.clientWidth, root.clientHeight, ratio]);
  if (pointer === 0) throw new Error(module.UTF8ToString(module._vlnoska_setup_error()));
  const side = module._vlnoska_qr_side();
  const canvas = $(codeDialog.code);
  canvas.width = side;
  canvas.height = side;
  Object.assign(canvas.style, { width: `${side / ratio}px`, height: `${side / ratio}px` });
  blit(canvas.getContext('2d'), pointer, side, side, 0, 0, side, side);
  $(codeDialog.link).textContent = link;
  canvas.setAttribute('aria-description', link);
  const dialog = $(codeDialog.id);
  const before = document.activeElement;
  dialog.addEventListener('close', () => { if (before && document.contains(before)) before.focus(); }, { once: true });
  dialog.showModal();
  alignToDevicePixels(canvas, ratio);
  $(codeDialog.close).focus();
}
$(codeDialog.close).addEventListener('click', () => $(codeDialog.id).close());
commands.copySetupLink = async () => {
  const link = setupLink();
  if (link !== null) await copyText(link);
};
commands.showSetupCode = () => {
  const link = setupLink();
  if (link !== null) showSetupCode(link);
};
// While the code is shown, the window's shortcuts and its menu keys wait.
window.addEventListener('keydown', (e) => {
  if ($(codeDialog.id).open && (e.ctrlKey || e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey)))
    e.stopImmediatePropagation();
}, true);
