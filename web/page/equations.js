// The equation panel, set as the desktop's panel sets it
// (app/equationpanel.cpp): 12 pt Liberation Serif (16 CSS px; the engine's
// own serif where it lacks it), italic letters, upright signs; every line
// starts at the same pen position and its spaced operators share out the
// rest of the line up to where its ink ends; each line on its baseline, the
// fraction F over m built up on its bar; every place in mm of the picture,
// rounded to device pixels. Measured by the engine itself (a canvas's
// measureText), so that the lines fit the box in every engine's fonts, and
// drawn as SVG text at those points. For a screen reader (and a braille
// display) the same equations are lines of plain text ("a = F/m").
function showEquations(panel, equations, ratio) {
  const pxPerMm = 96 / 25.4; // CSS px per mm
  const penStartMm = 0.9, barLengthMm = 3.6, barThickMm = 0.2;
  const numeratorBaselineMm = 9.0, barCentreMm = 10.6, denominatorBaselineMm = 14.9;
  // Each line's baseline and the right end of its ink, mm.
  const places = [[3.8, 16.2], [11.7, 11.6], [19.7, 19.8], [24.6, 19.8], [29.5, 15.5]];
  const face = (italic) => `${italic ? 'italic ' : ''}16px "Liberation Serif", "Times New Roman", Times, serif`;
  const snap = (px) => Math.round(px * ratio) / ratio;
  const measure = document.createElement('canvas').getContext('2d');
  const ink = (text, italic) => {
    measure.font = face(italic);
    const m = measure.measureText(text);
    return { advance: m.width, left: -m.actualBoundingBoxLeft, right: m.actualBoundingBoxRight };
  };
  const svgNS = 'http://www.w3.org/2000/svg';
  const element = (name, attributes, text) => {
    const e = document.createElementNS(svgNS, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
    if (text !== undefined) e.textContent = text;
    return e;
  };
  const svg = element('svg', { class: 'equation-picture', 'aria-hidden': 'true' });
  const run = (text, italic, x, y) => svg.append(element('text', { x, y, style: `font: ${face(italic)}`, fill: '#000' }, text));
  const barLength = barLengthMm * pxPerMm;
  equations.forEach(({ pieces }, i) => {
    const [baselineMm, rightMm] = places[i];
    // The line set solid, its spaces (two per operator) counted, and where its ink ends.
    const offsets = [];
    let pen = 0, inkRight = 0, spaces = 0;
    for (const [kind, text] of pieces) {
      if (kind === 'Operator') ++spaces;
      offsets.push(pen);
      if (kind === 'Fraction') {
        inkRight = pen + barLength;
        pen += barLength;
      } else {
        const m = ink(text, kind === 'Letter');
        inkRight = pen + m.right;
        pen += m.advance;
      }
      if (kind === 'Operator') ++spaces;
    }
    const start = penStartMm * pxPerMm;
    const space = spaces > 0 ? (rightMm * pxPerMm - start - inkRight) / spaces : 0;
    const baseline = snap(baselineMm * pxPerMm);
    let spacesBefore = 0;
    pieces.forEach(([kind, text, denominator], j) => {
      if (kind === 'Operator') ++spacesBefore;
      const left = start + offsets[j] + spacesBefore * space;
      if (kind === 'Operator') ++spacesBefore;
      if (kind !== 'Fraction') {
        run(text, kind === 'Letter', snap(left), baseline);
        return;
      }
      const thick = Math.max(1 / ratio, snap(barThickMm * pxPerMm));
      svg.append(element('rect', { x: snap(left), y: snap(barCentreMm * pxPerMm - thick / 2),
                                   width: snap(left + barLength) - snap(left), height: thick, fill: '#000' }));
      // Numerator and denominator, each centred on the bar by its ink.
      const centre = left + barLength / 2;
      for (const [part, partBaselineMm] of [[text, numeratorBaselineMm], [denominator, denominatorBaselineMm]]) {
        const m = ink(part, true);
        run(part, true, snap(centre - (m.left + m.right) / 2), snap(partBaselineMm * pxPerMm));
      }
    });
  });
  const lines = equations.map(({ text }) => Object.assign(document.createElement('p'), { textContent: text }));
  const text = document.createElement('div');
  text.className = 'equation-text';
  text.append(...lines);
  panel.replaceChildren(svg, text);
}
