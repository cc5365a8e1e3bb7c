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
