// The equation panel, laid out by the program as the desktop's panel is
// (view/equationlayout.h): the page measures every run of the equations in
// its face (#pageConstants' equations: the runs, the letters' italic face
// and the signs' upright one) with the engine's own measureText, so that
// the lines fit the box in every engine's fonts, the module places them
// (vlnoska_equation_layout: whole device pixels), and the page draws them as
// SVG text at those points, the fraction's bar as a rectangle, in the
// panel's ink (--equation-ink, the picture's fill). For a screen
// reader (and a braille display) the same equations are lines of plain text
// ("a = F/m").
function showEquations(panel, equations, ratio) {
  const { lines, faces, runs } = equations;
  const face = (italic) => (italic ? faces.letter : faces.sign);
  const measure = document.createElement('canvas').getContext('2d');
  const into = module._vlnoska_equation_measures();
  const measures = new Float64Array(module.HEAPU8.buffer, into, 3 * runs.length);
  runs.forEach(([text, italic], i) => {
    measure.font = face(italic);
    const m = measure.measureText(text);
    measures.set([m.width, -m.actualBoundingBoxLeft, m.actualBoundingBoxRight], 3 * i);
  });
  const at = module._vlnoska_equation_layout(ratio); // 0 after an error, which the error box shows
  const svgNS = 'http://www.w3.org/2000/svg';
  const element = (name, attributes, text) => {
    const e = document.createElementNS(svgNS, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
    if (text !== undefined) e.textContent = text;
    return e;
  };
  const svg = element('svg', { class: 'equation-picture', 'aria-hidden': 'true' });
  if (at !== 0) {
    // Device pixels: each run's (x, y), then the bar's left, top, right and bottom.
    const placed = new Int32Array(module.HEAPU8.buffer, at, 2 * runs.length + 4);
    const css = (i) => placed[i] / ratio;
    runs.forEach(([text, italic], i) => svg.append(element('text', { x: css(2 * i), y: css(2 * i + 1),
      style: `font: ${face(italic)}` }, text)));
    const bar = 2 * runs.length;
    svg.append(element('rect', { x: css(bar), y: css(bar + 1), width: css(bar + 2) - css(bar),
                                 height: (placed[bar + 3] - placed[bar + 1]) / ratio }));
  }
  const text = document.createElement('div');
  text.className = 'equation-text';
  text.append(...lines.map((line) => Object.assign(document.createElement('p'), { textContent: line })));
  panel.replaceChildren(svg, text);
}
