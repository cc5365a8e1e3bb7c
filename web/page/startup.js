// Start-up: the window built (the program's FormCreate), laid out for the
// screen at its device pixels, the focus in the first field; and offline use
// once visited.

// Works offline once visited (not from disk, where no service worker runs).
// The manifest too: from disk the browser refuses to read it.
if (location.protocol.startsWith('http')) {
  const manifest = document.createElement('link');
  Object.assign(manifest, { rel: 'manifest', href: 'manifest.webmanifest' });
  document.head.appendChild(manifest);
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
}

// The decimal separator of the browser's language, as the desktop takes the
// system's. A tag that Intl refuses ("C", as a WebKit browser started without
// a locale reports it, "", "x-unknown") or has no data for ("zz", which Intl
// would otherwise quietly swap for its own default) is English, with ".".
function numberLanguage(tag) {
  try {
    return Intl.NumberFormat.supportedLocalesOf([tag])[0] ?? 'en';
  } catch {
    return 'en'; // RangeError: not a language tag
  }
}
const language = numberLanguage(navigator.language);
const separator = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal')?.value || '.';
module.ccall('vlnoska_create', null, ['string'], [separator]);
state.ready = true;
applyPan(module._vlnoska_page_may_pan());
layOut();
window.addEventListener('resize', followDeviceRatio);
followDeviceRatio();
tabOrder[0].focus();
document.body.dataset.settled = 'true';
document.body.dataset.ready = 'true';
globalThis.vlnoskaPage.ready = true;
