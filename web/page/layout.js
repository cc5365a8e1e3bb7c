// The layout for the screen (web/pagelayout.h): the desktop window's resize
// rule where it fits a screen without touch (the left column at its design
// size, the chart taking the rest), else the controls beside the spring and
// the chart (touch and low screens) or above them (narrow screens). The chart
// is laid out by the module at the size it is shown, in CSS pixels, and drawn
// at device pixels; the spring at a whole number of device pixels per pixel.
// Nothing is ever scaled by CSS. The module decides every size; the page
// only measures what the browser laid out and asks.
const Layouts = ['window', 'beside', 'stacked'];
const root = document.documentElement;
const cssPixels = (name, value) => root.style.setProperty(`--${name}`, `${value}px`);
const touchScreen = () => matchMedia('(any-pointer: coarse)').matches || navigator.maxTouchPoints > 0;
function layOut() {
  if (!state.ready) return;
  // The viewport's size without the page's content: a phone's browser widens
  // its layout viewport to content wider than the screen, so the content is
  // folded away while the size is read (and the page's scroll kept: a phone
  // resizes its viewport as its address bar or keyboard comes and goes).
  const scrolled = window.scrollY;
  document.body.classList.add('measuring');
  const width = root.clientWidth, height = root.clientHeight;
  const ratio = window.devicePixelRatio || 1;
  const kind = module._vlnoska_layout(width, height, touchScreen() ? 1 : 0);
  const layout = Layouts[kind] ?? 'stacked';
  for (const name of Layouts) document.body.classList.toggle(name, name === layout);
  document.body.classList.toggle('flow', layout !== 'window');
  cssPixels('view-width', width);
  cssPixels('view-height', height);
  let factor;
  if (layout === 'window') {
    const box = new Int32Array(module.HEAPU8.buffer, module._vlnoska_window_chart(width, height), 4);
    chartSize.width = box[2] - box[0];
    chartSize.height = box[3] - box[1];
    cssPixels('client-width', width);
    cssPixels('client-height', height);
    const column = new Int32Array(module.HEAPU8.buffer, module._vlnoska_window_column(width, height), 4);
    cssPixels('column-height', column[3] - column[1]);
    factor = 0; // as the desktop's image control: the ratio's whole part, cut off below a low column
  } else {
    // The stage (the spring and the chart) fills the screen's height: all of
    // it beside the controls, the rest below them when stacked.
    cssPixels('stage-height', module._vlnoska_stage_height(height));
    document.body.classList.remove('measuring');
    if (layout === 'stacked') {
      const top = chartControl.getBoundingClientRect().top + window.scrollY;
      cssPixels('stage-height', module._vlnoska_stage_height_below(height, top));
    }
    const image = springControl.getBoundingClientRect();
    const stageHeight = Math.floor(chartControl.getBoundingClientRect().height);
    factor = module._vlnoska_spring_factor_in(kind, ratio, width, Math.floor(image.width), stageHeight);
    setSpringScale(factor / ratio);
    const chart = chartControl.getBoundingClientRect();
    chartSize.width = Math.max(0, Math.floor(chart.width));
    chartSize.height = Math.max(0, Math.floor(chart.height));
  }
  document.body.classList.remove('measuring');
  cssPixels('chart-width', chartSize.width);
  cssPixels('chart-height', chartSize.height);
  // The spring's factor the module shows it at.
  const shownFactor = module._vlnoska_set_layout(chartSize.width, chartSize.height, factor);
  window.scrollTo(0, scrolled);
  for (const canvas of [springCanvas, chartCanvas, traceCanvas]) alignToDevicePixels(canvas, ratio);
  // For the tests: the layout, the chart's size and the spring's factor.
  Object.assign(document.body.dataset, { layout, chart: `${chartSize.width}x${chartSize.height}`,
                                         springFactor: shownFactor });
}
// Moves an element by less than a device pixel so that its top-left corner
// lies on a whole device pixel (the left column's design places are odd CSS
// pixels, which at 1.5 device pixels per CSS pixel fall between two): a
// canvas there would be resampled.
function alignToDevicePixels(element, ratio) {
  element.style.translate = '';
  const box = element.getBoundingClientRect();
  const shift = (edge) => (Math.round(edge * ratio) - edge * ratio) / ratio;
  const dx = shift(box.left + window.scrollX), dy = shift(box.top + window.scrollY);
  if (dx !== 0 || dy !== 0) element.style.translate = `${dx}px ${dy}px`;
}
// The canvases at device pixels: anew whenever the ratio changes (a zoom of
// the page, a move to another screen). Browsers tell it by a media query's
// change or by a resize; either is enough.
let shownRatio = 0;
function followDeviceRatio() {
  const ratio = window.devicePixelRatio || 1;
  if (ratio === shownRatio) return;
  shownRatio = ratio;
  module._vlnoska_set_device_ratio(ratio);
  showEquations(equationPanel, constants.equations, ratio);
  layOut(); // the spring's factor follows the ratio
  matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', followDeviceRatio, { once: true });
}
window.addEventListener('resize', layOut);
matchMedia('(any-pointer: coarse)').addEventListener('change', layOut);
