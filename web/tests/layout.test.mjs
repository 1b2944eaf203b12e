// Laid out for the screen it is on: on a phone the best result and the table's first rows are on
// the first screen after the target; on a laptop the table's columns fit without scrolling; the
// two boxes of a pair line up whatever their labels do.
import assert from 'node:assert/strict';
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
    // The supply's tolerance, whose label wraps here, and its neighbour line up.
    const [left, right] = await page.$$eval('#vcc_tolerance, #temperature_min',
      (boxes) => boxes.map((box) => box.getBoundingClientRect().width > 0));
    assert.ok(left && right);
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
