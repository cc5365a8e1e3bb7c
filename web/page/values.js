// The chart menu's "Exact solution" and "Values of every step…" (menu.js's
// entries exactSolution and values): the exact solutions beneath the traces,
// and the values view's panel over the module's WebValues (web/webvalues.h),
// which decides everything: the rows it shows of any number, the row the
// keyboard is on and what a screen reader hears of it, the runs to choose,
// the summary, the energy's small chart and the rows to copy or save. This
// script only writes what it says into the panel and hands the panel's
// events back.
const valuesPanel = $('ValuesForm');
const valuesGrid = $('ValuesGrid');
const gridHead = valuesGrid.querySelector('.head');
const gridBody = valuesGrid.querySelector('.body');
const gridSpacer = valuesGrid.querySelector('.spacer');
const gridRows = valuesGrid.querySelector('.rows');
const runChoice = $('ValuesRun');
const stepField = $('ValuesStep');
const summaryText = $('ValuesSummary');
const energyBox = $('ValuesEnergy');
const energyCanvas = $('ValuesEnergyCanvas');
const energyTraces = $('ValuesEnergyTraces');
const ValuesAction = { Visible: 0, ScrollTo: 1, Key: 2, Select: 3, Run: 4 };
const valuesKeys = { ArrowUp: 0, ArrowDown: 1, PageUp: 2, PageDown: 3, Home: 4, End: 5 };
const rowHeight = 20;       // CSS px, style.css's .values .rows > div
const spacerLimit = 4e6;    // CSS px: a scroll bar's height in every engine; more rows scroll in proportion
let exactShown = false;
// The page's texts of the panel, once (the module may be busy with a run later).
const newestLabel = text('valuesNewest');
const cannotCopyRows = text('cannotCopyRows');
let valuesState = null;

// The columns' titles, once.
for (let c = 0; c < 9; ++c) {
  const cell = document.createElement('div');
  cell.setAttribute('role', 'columnheader');
  cell.textContent = text(`column.${c}`);
  gridHead.appendChild(cell);
}

// Direct calls: the module may be suspended in a run's turn, where ccall
// would wait for it to go on.
function valuesAction(action, value) {
  module._vlnoska_values_action(action, value);
  showValues();
}

// The rows the grid has room for.
function fitRows() {
  const visible = Math.max(1, Math.floor(gridBody.clientHeight / rowHeight));
  module._vlnoska_values_action(ValuesAction.Visible, visible);
}

let scrolling = false; // the script sets the scroll bar: not the user's scroll
function showValues(growing = false) {
  if (valuesPanel.hidden) return;
  shownAt = performance.now();
  const s = JSON.parse(module.UTF8ToString(module._vlnoska_values_state()));
  valuesState = s;
  // The runs to choose from.
  const wanted = ['0', ...s.runs.map(String)];
  if ([...runChoice.options].map((o) => o.value).join() !== wanted.join()) {
    runChoice.replaceChildren(...wanted.map((value) => {
      const option = document.createElement('option');
      option.value = value;
      option.textContent = value === '0' ? newestLabel : value;
      return option;
    }));
  }
  runChoice.value = s.newest ? '0' : String(s.run);
  // The rows shown, each row an element; the current one selected.
  while (gridRows.children.length < s.cells.length) {
    const row = document.createElement('div');
    row.setAttribute('role', 'row');
    for (let c = 0; c < 9; ++c) row.appendChild(document.createElement('div')).setAttribute('role', 'gridcell');
    gridRows.appendChild(row);
  }
  while (gridRows.children.length > s.cells.length) gridRows.lastChild.remove();
  s.cells.forEach((cells, i) => {
    const row = gridRows.children[i];
    const step = s.first + i;
    row.id = `valuesRow${i}`;
    row.dataset.step = String(step);
    row.setAttribute('aria-rowindex', String(step + 1));
    const current = step === s.current;
    row.setAttribute('aria-selected', String(current));
    if (current) row.setAttribute('aria-label', s.spoken);
    else row.removeAttribute('aria-label');
    cells.forEach((value, c) => { row.children[c].textContent = value; });
  });
  valuesGrid.setAttribute('aria-rowcount', String(s.rows + 1));
  const current = [...gridRows.children].find((row) => row.getAttribute('aria-selected') === 'true');
  if (current) valuesGrid.setAttribute('aria-activedescendant', current.id);
  else valuesGrid.removeAttribute('aria-activedescendant');
  // The scroll bar: in proportion where the rows are more than a bar holds.
  const height = Math.min(s.rows * rowHeight, spacerLimit);
  gridSpacer.style.height = `${height}px`;
  const range = Math.max(0, s.rows - s.visible);
  const scrollRange = Math.max(0, height - gridBody.clientHeight);
  const top = range > 0 ? Math.round(((s.first - 1) / range) * scrollRange) : 0;
  if (Math.abs(gridBody.scrollTop - top) > 1) {
    scrolling = true;
    gridBody.scrollTop = top;
  }
  gridRows.style.transform = `translateY(${gridBody.scrollTop}px)`;
  summaryText.textContent = s.summary.join('\n');
  if (!growing || shownAt - energyAt >= 500) {
    energyAt = shownAt;
    drawEnergy();
  } else {
    // The run's last state shows whole once it stands still.
    const at = shownAt;
    setTimeout(() => { if (shownAt === at) showValues(false); }, 500);
  }
  // After a run, the replay goes on at the frame rate until every step is measured.
  if (s.ready < s.rows) requestFollow();
}

let followPending = false;
function requestFollow() {
  if (followPending) return;
  followPending = true;
  requestAnimationFrame(() => {
    followPending = false;
    if (!valuesPanel.hidden && module._vlnoska_values_follow() !== 0) showValues();
  });
}
// While a run grows the panel shows its newest rows at most every 100 ms and
// the energy's chart every 500 ms (the module's replay keeps up at every
// frame), as the desktop's values window does (ValuesWindow::ShowEveryMs).
let showPending = false;
let shownAt = -Infinity;
let energyAt = -Infinity;
globalThis.vlnoskaPage.valuesChanged = () => {
  if (showPending) return;
  showPending = true;
  setTimeout(() => requestAnimationFrame(() => {
    showPending = false;
    showValues(true);
  }), Math.max(0, shownAt + 100 - performance.now()));
};

// The energy's chart: its two layers at device pixels and its text, as the chart's.
function drawEnergy() {
  const width = Math.floor(energyBox.clientWidth), height = Math.floor(energyBox.clientHeight);
  if (width < 2 || height < 2) return;
  const ratio = window.devicePixelRatio || 1;
  const frame = module._vlnoska_values_energy(width, height, ratio) / 4;
  const [whole, left, top, right, bottom, deviceWidth, deviceHeight] = module.HEAP32.subarray(frame, frame + 7);
  for (const canvas of [energyCanvas, energyTraces])
    if (canvas.width !== deviceWidth || canvas.height !== deviceHeight) {
      canvas.width = deviceWidth;
      canvas.height = deviceHeight;
    }
  const decoration = energyCanvas.getContext('2d');
  if (whole) {
    decoration.setTransform(1, 0, 0, 1, 0, 0);
    blit(decoration, module._vlnoska_values_energy_layer(0), deviceWidth, deviceHeight, 0, 0, deviceWidth, deviceHeight);
    decoration.setTransform(ratio, 0, 0, ratio, 0, 0);
    for (const run of JSON.parse(module.UTF8ToString(module._vlnoska_values_energy_texts())))
      drawText(run, decoration);
  }
  blit(energyTraces.getContext('2d'), module._vlnoska_values_energy_layer(1), deviceWidth, deviceHeight,
       left, top, right, bottom);
}
function openValues() {
  valuesPanel.hidden = false;
  document.body.classList.add('values-open');
  module._vlnoska_values_open(1);
  fitRows();
  showValues();
  valuesGrid.focus();
}
function closeValues() {
  valuesPanel.hidden = true;
  document.body.classList.remove('values-open');
  module._vlnoska_values_open(0);
  $(constants.described.runs.control).focus({ preventScroll: true });
}
$('ValuesClose').addEventListener('click', closeValues);
valuesPanel.addEventListener('keydown', (e) => {
  if (e.key === 'Escape') {
    e.preventDefault();
    closeValues();
  }
});
valuesGrid.addEventListener('keydown', (e) => {
  if (!(e.key in valuesKeys) || e.ctrlKey || e.altKey || e.metaKey) return;
  e.preventDefault();
  valuesAction(ValuesAction.Key, valuesKeys[e.key]);
});
gridRows.addEventListener('click', (e) => {
  const row = e.target.closest('[role=row]');
  if (row) valuesAction(ValuesAction.Select, Number(row.dataset.step));
  valuesGrid.focus();
});
gridBody.addEventListener('scroll', () => {
  gridRows.style.transform = `translateY(${gridBody.scrollTop}px)`;
  gridHead.scrollLeft = gridBody.scrollLeft;
  if (scrolling) {
    scrolling = false;
    return;
  }
  const s = valuesState;
  if (!s) return;
  const scrollRange = Math.max(1, gridBody.scrollHeight - gridBody.clientHeight);
  const range = Math.max(0, s.rows - s.visible);
  valuesAction(ValuesAction.ScrollTo, 1 + Math.round((gridBody.scrollTop / scrollRange) * range));
});
new ResizeObserver(() => {
  if (valuesPanel.hidden) return;
  fitRows();
  showValues();
}).observe(gridBody);
runChoice.addEventListener('change', () => valuesAction(ValuesAction.Run, Number(runChoice.value)));
async function goToStep() {
  if (await module.ccall('vlnoska_values_go_to', 'number', ['string'], [stepField.value]) !== 0) {
    showValues();
    valuesGrid.focus();
  }
}
$('ValuesGo').addEventListener('click', goToStep);
stepField.addEventListener('keydown', (e) => {
  if (e.key === 'Enter') {
    e.preventDefault();
    goToStep();
  }
});
const valuesRows = (kind) => {
  const rows = fromModule(module._vlnoska_values_rows(kind));
  module._vlnoska_release();
  return rows;
};
$('ValuesCopy').addEventListener('click', async () => {
  try {
    const rows = valuesRows(0);
    if (rows) await copyText(rows);
  } catch (error) {
    await pageError(cannotCopyRows, error);
  }
});
$('ValuesSave').addEventListener('click', () => {
  const rows = valuesRows(1);
  if (rows) download(new Blob([rows], { type: 'text/csv' }), constants.files.values);
});

// The chart menu's entries.
Object.assign(commands, {
  exactSolution: () => {
    exactShown = !exactShown;
    module._vlnoska_exact_solution(exactShown ? 1 : 0);
    for (const item of document.querySelectorAll('[data-action=exactSolution]'))
      item.setAttribute('aria-checked', String(exactShown));
  },
  values: openValues,
});
