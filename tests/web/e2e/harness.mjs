// What every browser test program shares: named tests that report `ok` or
// `not ok` lines and count their failures, and the page's controls as the
// tests reach them.

let failures = 0;
// Runs one named test; a thrown error fails it and the program goes on. A
// test the engine's driver cannot run (`skip`: why) is reported as skipped.
export async function test(name, body, skip = null) {
  if (skip) {
    console.log(`ok - ${name} # SKIP ${skip}`);
    return;
  }
  try {
    await body();
    console.log(`ok - ${name}`);
  } catch (error) {
    ++failures;
    console.log(`not ok - ${name}\n  ${String(error.stack || error).split('\n').slice(0, 4).join('\n  ')}`);
  }
}
export function expect(condition, message) {
  if (!condition) throw new Error(message);
}
// Prints the summary line of `what` and ends the program: status 1 when a
// test failed.
export function finish(what) {
  console.log(failures === 0 ? `all ${what} passed` : `${failures} ${what.replace(/s$/, '(s)')} failed`);
  process.exit(failures === 0 ? 0 : 1);
}

// The chart's data attributes (what it holds), its text alternative's name
// and its description (what it shows).
export const chartData = (page) => page.$eval('#Chart1', (e) => ({ ...e.dataset, label: e.getAttribute('aria-label'),
  description: document.getElementById(e.getAttribute('aria-describedby'))?.textContent }));
export async function waitEnabled(page, id) {
  await page.waitForFunction((i) => !document.getElementById(i).disabled, { timeout: 10000 }, id);
}
export async function setText(page, id, text) {
  await page.$eval(`#${id}`, (e, t) => { e.value = t; }, text);
}

// The page's states, waited for instead of times. The deadlines are generous:
// a busy machine is slow, never wrong.
export const Patience = 60000; // ms
// Until the page has handled every click and drawn the frame after it
// (body[data-settled], which the page sets).
export async function settled(page) {
  await page.waitForSelector('body[data-settled=true]', { timeout: Patience });
}
// Until the newest run has made at least `steps` steps.
export async function stepsMade(page, steps) {
  await page.waitForFunction((n) => Number(document.getElementById('Chart1').dataset.points) >= n,
                             { timeout: Patience }, steps);
}
// Start, and until the new run has drawn its first steps (the chart counts
// one run more). `press` clicks a control by its id (a tap on a touch screen).
export async function startRun(page, press = (id) => page.click(`#${id}`)) {
  await settled(page);
  const runs = Number((await chartData(page)).runs);
  await press('Button1');
  await page.waitForFunction((r) => Number(document.getElementById('Chart1').dataset.runs) === r,
                             { timeout: Patience }, runs + 1);
}
// A run of at least `steps` steps: Start, the steps, Stop, and the page
// settled; returns the steps the run made.
export async function runSteps(page, steps, press = (id) => page.click(`#${id}`)) {
  await startRun(page, press);
  await stepsMade(page, steps);
  await press('Button2');
  await settled(page);
  return Number((await chartData(page)).points);
}
// Until the browser has drawn a frame: the resize events and the page's
// layout that follow a change of the viewport come before it.
export async function nextFrame(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}
