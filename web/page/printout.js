// The printout: the module lays out the pages (the desktop's layout) and
// rasterises the chart; here each page becomes a box of the paper's size
// with the raster on a canvas and every text, swatch and mark in SVG, so
// that the printout keeps the text as text. Shown only in print.
const paper = constants.print;
const svgNS = 'http://www.w3.org/2000/svg';
function svgElement(name, attributes, text) {
  const element = document.createElementNS(svgNS, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  if (text !== undefined) element.textContent = text;
  return element;
}
const inches = (pagePixels) => `${pagePixels / paper.pagePixelsPerInch}in`;
// A text run of the module's layout (see TextRun), in page pixels: at its
// baseline's start; a rotated run reads upwards from there.
function svgText(run) {
  const font = constants.fonts[run.role];
  const at = run.rotated ? { x: 0, y: 0, transform: `translate(${run.x} ${run.y}) rotate(-90)` } : { x: run.x, y: run.y };
  return svgElement('text', { ...at, fill: colourOf(run.colour), 'font-size': font.size,
    'font-weight': font.weight, 'font-family': `"${font.family}", ${font.standIn}, sans-serif` }, run.text);
}
function buildPrintout() {
  const json = fromModule(module._vlnoska_printout(paper.areaWidth, paper.areaHeight));
  if (json === null) {
    module._vlnoska_release();
    return false;
  }
  const layout = JSON.parse(json);
  const root = $('printout');
  root.replaceChildren();
  try {
    let raster = null;
    if (layout.raster.width > 0) {
      const pixels = module._vlnoska_printout_raster();
      if (pixels === 0) { // its memory could not be had: the error box says so
        fromModule(0);
        return false;
      }
      raster = document.createElement('canvas');
      raster.width = layout.raster.width;
      raster.height = layout.raster.height;
      blit(raster.getContext('2d'), pixels, raster.width, raster.height, 0, 0, raster.width, raster.height);
    }
    layout.pages.forEach((page, index) => {
      const sheet = document.createElement('div');
      sheet.className = 'printPage';
      Object.assign(sheet.style, { width: inches(layout.pageWidth), height: inches(layout.pageHeight) });
      const svg = svgElement('svg', { viewBox: `0 0 ${layout.pageWidth} ${layout.pageHeight}`,
        width: inches(layout.pageWidth), height: inches(layout.pageHeight) });
      if (page.chart && raster) {
        const [left, top, right, bottom] = page.chart;
        Object.assign(raster.style, { left: inches(left), top: inches(top), width: inches(right - left),
                                      height: inches(bottom - top) });
        sheet.appendChild(raster);
        const chart = svgElement('g', { transform: `translate(${left} ${top})` });
        layout.chart.texts.forEach((run) => chart.appendChild(svgText(run)));
        // The run numbers at the traces' ends, clipped to the plot as on the desktop.
        const [pl, pt, pr, pb] = layout.chart.plot;
        const clip = svgElement('clipPath', { id: `plotClip${index}` });
        clip.appendChild(svgElement('rect', { x: pl, y: pt, width: pr - pl, height: pb - pt }));
        chart.appendChild(clip);
        const marks = svgElement('g', { 'clip-path': `url(#plotClip${index})` });
        layout.chart.marks.forEach((run) => marks.appendChild(svgText(run)));
        chart.appendChild(marks);
        svg.appendChild(chart);
      }
      for (const [left, top, right, bottom, colour] of page.fills)
        svg.appendChild(svgElement('rect', { x: left, y: top, width: right - left, height: bottom - top,
                                             fill: colourOf(colour) }));
      page.texts.forEach((run) => svg.appendChild(svgText(run)));
      sheet.appendChild(svg);
      root.appendChild(sheet);
    });
    root.dataset.pages = String(layout.pages.length);
  } finally {
    module._vlnoska_release();
  }
  return true;
}
// The paper's size and margins, from the module's numbers.
{
  const style = document.createElement('style');
  style.textContent = `@page { size: ${paper.paperWidthMm}mm ${paper.paperHeightMm}mm; margin: ${paper.marginMm}mm; }`;
  document.head.appendChild(style);
}
let printing = false; // the printout is built for a print under way
function printChart() {
  if (!state.ready || !buildPrintout()) return;
  printing = true;
  try {
    window.print();
  } finally {
    printing = false;
  }
}
// The browser's own Print (its menu) prints the worksheet too; after any
// print, done or cancelled, the printout's memory is given back.
window.addEventListener('beforeprint', () => { if (!printing && state.ready) buildPrintout(); });
window.addEventListener('afterprint', () => $('printout').replaceChildren());
