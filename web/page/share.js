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
