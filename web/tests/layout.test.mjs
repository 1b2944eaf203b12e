// Laid out for the screen it is on: on a phone the best result and the table's first rows are on
// the first screen after the target; on a laptop the table's columns fit without scrolling; the
// two boxes of a pair line up whatever their labels do.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import {choose, open, pagePath, useBrowser} from './browser.mjs';

const shared = useBrowser();

const where = (page, selector) => page.$eval(selector, (element) => {
  const box = element.getBoundingClientRect();
  return {top: box.top, bottom: box.bottom};
});

for (const circuit of ['astable', 'monostable']) {
  test(`a phone's first screen shows the target, the best result and the first rows: ${circuit}`, async () => {
    const page = await open(shared.browser, `file://${pagePath}`, {width: 360, height: 740});
    await choose(page, `input[name=mode][value=${circuit}]`);
    const target = await where(page, circuit === 'astable' ? '#duty' : '#pulse');
    const summary = await where(page, '#summary');
    const second = await where(page, 'tbody tr:nth-child(2)');
    assert.ok(target.bottom < summary.top && summary.bottom < second.top);
    assert.ok(second.bottom <= 740, `the second row ends at ${second.bottom} px`);
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 360);
    // The supply's tolerance, whose label wraps here, and the diode's drop beside it line up.
    if (circuit === 'astable') {
      const tolerance = await where(page, '#vcc_tolerance');
      const drop = await where(page, '#diode_drop');
      assert.equal(tolerance.top, drop.top);
    }
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });
}

test('on a laptop every column of the table fits, the warnings too', async () => {
  const page = await open(shared.browser, `file://${pagePath}`, {width: 1280, height: 800});
  for (const circuit of ['astable', 'monostable']) {
    await choose(page, `input[name=mode][value=${circuit}]`);
    const frame = await page.$eval('#table-frame', (f) => [f.scrollWidth, f.clientWidth]);
    assert.ok(frame[0] <= frame[1], `${circuit}: the table is ${frame[0]} px in ${frame[1]}`);
  }
  assert.deepEqual(page.problems, []);
  await page.browserContext().close();
});

// Each size, weight and family the page's text is in costs the browser a font lookup through its
// sandbox as it first lays that text out, on screen or below it, a millisecond or more each: the
// page keeps to few.
for (const [width, height] of [[1280, 800], [360, 740]]) {
  test(`the text is in at most four fonts at ${width} px`, async () => {
    const page = await open(shared.browser, `file://${pagePath}`, {width, height});
    const fonts = await page.evaluate(() => {
      const seen = new Set();
      for (const element of document.querySelectorAll('body *')) {
        // The pictures come after the first results.
        if (element.closest('svg') || !element.getClientRects().length) continue;
        const shows = [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim()) ||
          element.matches('input:not([type=radio]):not([type=checkbox]), select, textarea, button');
        if (!shows) continue;
        const style = getComputedStyle(element);
        seen.add(`${style.fontFamily} ${style.fontSize} ${style.fontWeight} ${style.fontStyle}`);
      }
      return [...seen];
    });
    assert.ok(fonts.length <= 4, `${fonts.length} fonts:\n${fonts.join('\n')}`);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });
}

// A page of ASCII alone is read a byte a character; one other letter anywhere in it, and the
// browser holds all of it in two, the WebAssembly's text too, before its first paint.
test('the page is ASCII: its other letters are written as references and escapes', () => {
  const bytes = readFileSync(pagePath);
  const at = bytes.findIndex((byte) => byte > 0x7f);
  assert.equal(at, -1, `a byte over 127 at ${at}: ${JSON.stringify(bytes.subarray(Math.max(0, at - 40), at + 10).toString())}`);
});

// Printed, the page is a design sheet of one page: the entries in use, the chosen row's details,
// its diagram and schematic, and none of the buttons, fields or the table.
for (const circuit of ['astable', 'monostable']) {
  test(`printed, a design sheet of one page: ${circuit}`, async () => {
    const page = await open(shared.browser, `file://${pagePath}`);
    await choose(page, `input[name=mode][value=${circuit}]`);
    await page.click('tbody tr[data-rank="1"]');
    await page.waitForFunction(() => document.body.dataset.state === 'ready');
    const chosenR1 = await page.$eval('tbody tr[data-rank="1"] td:nth-child(2)', (td) => td.textContent);
    await page.emulateMediaType('print');
    const shown = (selector) => page.$$eval(selector, (all) =>
      all.map((element) => element.getClientRects().length > 0));
    for (const hidden of ['button', 'input', 'select', 'textarea', '#table'])
      assert.ok((await shown(hidden)).every((visible) => !visible), `${hidden} prints`);
    for (const printed of ['#sheet-inputs', '#details', '#diagram svg', '#schematic svg'])
      assert.deepEqual(await shown(printed), [true], `${printed} does not print`);
    const inputs = await page.$eval('#sheet-inputs', (list) => list.textContent);
    assert.match(inputs, circuit === 'astable' ? /Frequency1k/ : /Pulse length10ms/);
    assert.match(inputs, /555 chipNE555/);
    assert.match(inputs, /Largest resistor1 MΩ/); // the entry's whole name, not the form's "to"
    // The row chosen, not the best, is the one printed.
    const details = await page.$eval('#details', (list) => list.textContent.replace(/\u00A0/g, ' '));
    assert.ok(details.startsWith(`R1  ${chosenR1} `), details);
    const pdf = Buffer.from(await page.pdf({format: 'A4', preferCSSPageSize: true}));
    const pages = pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) ?? [];
    assert.equal(pages.length, 1);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });
}
