// Accessible: axe-core finds nothing to fault in light or dark, on a phone or a desktop, with
// messages showing; the table and every action work from the keyboard alone.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {axePath, choose, open, quantity, ready, table, type, useBrowser} from './browser.mjs';

const shared = useBrowser({served: true});

async function audit(page) {
  await page.addScriptTag({path: axePath});
  const found = await page.evaluate(async () => {
    const result = await globalThis.axe.run(document, {resultTypes: ['violations']});
    return result.violations.map((v) =>
      `${v.id}: ${v.help} (${v.nodes.length} elements, the first ${v.nodes[0].target})`);
  });
  return found;
}

const views = [
  {name: 'desktop, light', width: 1280, height: 800, scheme: 'light'},
  {name: 'desktop, dark', width: 1280, height: 800, scheme: 'dark'},
  {name: 'phone, light', width: 360, height: 740, scheme: 'light'},
  {name: 'phone, dark', width: 360, height: 740, scheme: 'dark'},
];
for (const view of views) {
  test(`axe-core finds no violations: ${view.name}`, async () => {
    const page = await open(shared.browser, null, view);
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: view.scheme}]);
    await page.goto(shared.server.url);
    await page.waitForFunction(() => document.body.dataset.state === 'ready');
    assert.deepEqual(await audit(page), []);
    // Every state a person reaches: sorted with a row chosen, parts on hand (the series and range
    // they replace shown as unused), a message showing, stale results, each circuit and job.
    const states = [
      ['sorted, a row chosen', async () => {
        await page.click('#table thead th:nth-child(5) button');
        await page.click('tbody tr[data-rank="2"]');
        await ready(page);
      }],
      ['parts on hand', () => type(page, 'r_parts', '1k\n4k7\n10k\n47k\n')],
      ['a message, stale results', () => type(page, 'duty', '20')],
      ['the diode circuit', async () => {
        await type(page, 'duty', '30');
        await choose(page, '#diode');
      }],
      ['the monostable', () => choose(page, 'input[name=mode][value=monostable]')],
      ['the analysis with a message', async () => {
        await choose(page, 'input[name=job][value=analyse]');
        await type(page, 'r1', '4k7x');
      }],
    ];
    for (const [state, reach] of states) {
      await reach();
      assert.deepEqual(await audit(page), [], state);
    }
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });
}

// Tab until the element focused satisfies the test; fails after many presses.
async function tabTo(page, description, found, backwards = false) {
  for (let i = 0; i < 120; ++i) {
    if (backwards) await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    if (backwards) await page.keyboard.up('Shift');
    if (await page.evaluate(found)) return;
  }
  assert.fail(`Tab never reached ${description}`);
}

test('the table and the actions work from the keyboard alone', async () => {
  const context = await shared.browser.createBrowserContext();
  await context.overridePermissions(new URL(shared.server.url).origin,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await open(shared.browser, shared.server.url, {context});
  const details = () => page.$eval('#details', (list) => list.textContent);
  const current = () => page.$eval('tbody tr[aria-current=true]', (row) => Number(row.dataset.rank));

  // Into the table: the chosen row takes the focus, the arrows move it and the details follow.
  await tabTo(page, 'the table', () => document.activeElement.matches('tbody tr'));
  assert.equal(await current(), 0);
  const best = await details();
  await page.keyboard.press('ArrowDown');
  assert.equal(await current(), 1);
  await ready(page); // the details come from the library's worker
  assert.notEqual(await details(), best);
  assert.ok(await page.evaluate(() => document.activeElement.getAttribute('aria-current') === 'true'));
  await page.keyboard.press('End');
  assert.equal(await current(), 9);
  await page.keyboard.press('Home');
  assert.equal(await current(), 0);

  // Ctrl+C copies the row, its cells as the table shows them.
  await page.keyboard.press('ArrowDown');
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => document.getElementById('action-status').textContent === 'Row copied.');
  const rows = await table(page);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), rows[1].join('\t'));

  // Back to a column's heading: Enter sorts by it, again the other way.
  await tabTo(page, 'the Frequency heading',
    () => document.activeElement.textContent === 'Frequency', true);
  await page.keyboard.press('Enter');
  const frequencies = (await table(page)).map((row) => quantity(row[3]));
  assert.deepEqual(frequencies, [...frequencies].sort((a, b) => a - b));
  assert.equal(await page.$eval('th[aria-sort]', (th) => `${th.textContent} ${th.getAttribute('aria-sort')}`),
    'Frequency ascending');
  await page.keyboard.press('Enter');
  const falling = (await table(page)).map((row) => quantity(row[3]));
  assert.deepEqual(falling, [...frequencies].reverse());

  // The row chosen stays chosen through the sorting.
  assert.equal(await current(), 1);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the best result is announced politely, and only the summary', async () => {
  const page = await open(shared.browser, shared.server.url);
  assert.equal(await page.$eval('#summary', (s) => s.getAttribute('aria-live')), 'polite');
  assert.equal(await page.$$eval('[aria-live]', (all) => all.length), 1);
  await type(page, 'frequency', '32.768k');
  assert.match(await page.$eval('#summary', (s) => s.textContent), /^Best of 10: R1 .*Frequency 32\.7\d* kHz/);
  await page.browserContext().close();
});
