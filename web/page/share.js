// A shared setup (the module's web/pageshare.h decides everything): a link's
// fragment, location.hash, which no server ever sees, fills the fields and
// "pomalu" as the link says, with the page's decimal separator; nothing else
// changes, and a run starts only when Start is pressed. What a link cannot
// give is said once, in the error box, and the fields keep the page's own
// values (at start-up) or what they hold (a link given to the open page, when
// only its fragment changed). The fields take the values as text, never as
// markup. It shares the glue's scope (the build puts it after the menu's).
function applySetupLink(atStartup) {
  const setup = JSON.parse(module.ccall('vlnoska_setup_from_link', 'string', ['string', 'number'],
                                        [location.hash, atStartup ? 1 : 0]));
  if (!setup.carries) return;
  if (setup.message) {
    // After an error box that is open now, never over it.
    const box = $('errorBox');
    const show = () => globalThis.vlnoskaPage.showError(setup.message);
    if (box.open) box.addEventListener('close', show, { once: true });
    else show();
    return;
  }
  const { Mass, Stiffness, Displacement } = constants.inputFields;
  for (const [field, text] of [[Mass, setup.mass], [Stiffness, setup.stiffness], [Displacement, setup.displacement]])
    if (text !== null) fields[field].value = text;
  const slow = $('CheckBox1');
  if (setup.slow !== null && slow.checked !== setup.slow) {
    slow.checked = setup.slow;
    post(Event.SlowToggled); // as the user's tick: the run controller reads the box
  }
}
applySetupLink(true);
window.addEventListener('hashchange', () => applySetupLink(false));

// The chart menu's "Copy link to this setup" and "Show code for the class":
// the link of the setup the fields hold, read as Start reads them (a text
// Start would refuse gets Start's message), to this page's address (from
// disk, the school's where the build was given one).
function setupLink() {
  const { Mass, Stiffness, Displacement } = constants.inputFields;
  const answer = JSON.parse(module.ccall('vlnoska_setup_link', 'string',
    ['string', 'string', 'string', 'string', 'number'],
    [location.href, fields[Mass].value, fields[Stiffness].value, fields[Displacement].value,
     $('CheckBox1').checked ? 1 : 0]));
  if (answer.error === undefined) return answer.link;
  globalThis.vlnoskaPage.showError(answer.error);
  return null;
}
// The code as large as the viewport allows, at whole device pixels a module
// (the module decides), its canvas on whole device pixels; the link beneath
// as text.
function showSetupCode(link) {
  const ratio = window.devicePixelRatio || 1;
  const root = document.documentElement;
  const pointer = module.ccall('vlnoska_qr_code', 'number', ['string', 'number', 'number', 'number'],
                               [link, root.clientWidth, root.clientHeight, ratio]);
  if (pointer === 0) throw new Error(module.UTF8ToString(module._vlnoska_setup_error()));
  const side = module._vlnoska_qr_side();
  const canvas = $('shareCode');
  canvas.width = side;
  canvas.height = side;
  Object.assign(canvas.style, { width: `${side / ratio}px`, height: `${side / ratio}px` });
  blit(canvas.getContext('2d'), pointer, side, side, 0, 0, side, side);
  $('shareLink').textContent = link;
  canvas.setAttribute('aria-description', link);
  const dialog = $('shareDialog');
  const before = document.activeElement;
  dialog.addEventListener('close', () => { if (before && document.contains(before)) before.focus(); }, { once: true });
  dialog.showModal();
  alignToDevicePixels(canvas, ratio);
  $('shareClose').focus();
}
$('shareClose').addEventListener('click', () => $('shareDialog').close());
actions.copySetupLink = async () => {
  const link = setupLink();
  if (link !== null) await copyText(link);
};
actions.showSetupCode = () => {
  const link = setupLink();
  if (link !== null) showSetupCode(link);
};
failureText.copySetupLink = 'Cannot copy the link to the clipboard';
failureText.showSetupCode = 'Cannot show the code';
// While the code is shown, the window's shortcuts and its menu key wait.
window.addEventListener('keydown', (e) => {
  if ($('shareDialog').open && (e.ctrlKey || e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey)))
    e.stopImmediatePropagation();
}, true);
