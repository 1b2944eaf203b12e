// The design lives in the link, in the browser's storage and in design files; storage that is
// corrupt or foreign is ignored; the page works from disk with the network off, and says so when
// it cannot start.
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {choose, cli, downloaded, open, pagePath, pick, table, type, useBrowser} from './browser.mjs';

const storageKey = 'timer555.designer.v1';
const shared = useBrowser({served: true});

test('a copied link opens the same design in a new browser', async () => {
  const context = await shared.browser.createBrowserContext();
  await context.overridePermissions(new URL(shared.server.url).origin,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await open(shared.browser, shared.server.url, {context});
  await choose(page, '#diode');
  await type(page, 'frequency', '7.5k');
  await type(page, 'duty', '35');
  await pick(page, 'chip', 'TLC555');
  await type(page, 'vcc', '9');
  await type(page, 'c_parts', '1n\n2n2\n4n7\n10n\n');
  await type(page, 'top', '12');
  const designed = await table(page);
  await page.click('#copy-link');
  await page.waitForFunction(() => document.getElementById('action-status').textContent !== '');
  assert.equal(await page.$eval('#action-status', (s) => s.textContent), 'Link copied.');
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/timer555\.html#/);

  // A fresh browser context, with none of this one's storage, opens the link.
  const other = await open(shared.browser, link);
  assert.deepEqual(await table(other), designed);
  assert.equal(await other.$eval('#chip', (c) => c.value), 'TLC555');
  assert.equal(await other.$eval('#diode', (d) => d.checked), true);
  assert.equal(await other.$eval('#c_parts', (a) => a.value), '1n\n2n2\n4n7\n10n\n');
  assert.deepEqual([...page.problems, ...other.problems], []);
  await context.close();
  await other.browserContext().close();
});

test('the last design comes back from storage on the next visit', async () => {
  const page = await open(shared.browser, shared.server.url);
  await type(page, 'frequency', '3.3k');
  await choose(page, 'input[name=mode][value=monostable]');
  await type(page, 'pulse', '250ms');
  const designed = await table(page);
  await page.goto(shared.server.url); // no fragment: the storage speaks
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.deepEqual(await table(page), designed);
  assert.equal(await page.$eval('#frequency', (f) => f.value), '3.3k');
  assert.deepEqual(page.problems, []);
  await page.browserContext().close();
});

test('the sort and the row chosen come back from the link and from storage', async () => {
  const page = await open(shared.browser, shared.server.url);
  await type(page, 'frequency', '2k');
  const shown = async (p) => ({
    rows: await table(p),
    sorted: await p.$eval('th[aria-sort]', (th) => [th.cellIndex, th.getAttribute('aria-sort')]),
    chosen: await p.$eval('tbody tr[aria-current=true]', (row) => row.dataset.rank),
  });
  // Sorted by frequency, descending, with the fourth-ranked row chosen.
  const frequency = await page.$$eval('#table thead th button', (buttons) =>
    buttons.findIndex((button) => button.textContent === 'Frequency'));
  await page.click(`#table thead th:nth-child(${frequency + 2}) button`);
  await page.click(`#table thead th:nth-child(${frequency + 2}) button`);
  await page.click('tbody tr[data-rank="3"]');
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  const before = await shown(page);
  assert.deepEqual(before.sorted, [frequency + 1, 'descending']);
  assert.equal(before.chosen, '3');
  const link = await page.evaluate(() => location.href);

  const other = await open(shared.browser, link);
  assert.deepEqual(await shown(other), before);
  await page.goto(shared.server.url); // no fragment: the storage speaks
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.deepEqual(await shown(page), before);
  assert.deepEqual([...page.problems, ...other.problems], []);
  await page.browserContext().close();
  await other.browserContext().close();
});

// Storage is read after the first frame, over the results the page came with: a stored sort and
// row for those same entries still come back.
test('a stored sort and row come back over the first results', async () => {
  const page = await open(shared.browser, shared.server.url);
  await page.evaluate((key) => localStorage.setItem(key, JSON.stringify({sort: '2d', row: '4'})), storageKey);
  await page.goto(shared.server.url);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.deepEqual(await page.$eval('th[aria-sort]', (th) => [th.cellIndex, th.getAttribute('aria-sort')]),
    [3, 'descending']);
  assert.equal(await page.$eval('tbody tr[aria-current=true]', (row) => row.dataset.rank), '4');
  // And the storage keeps them, not the first results' ranking.
  const stored = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), storageKey));
  assert.deepEqual([stored.sort, stored.row], ['2d', '4']);
  assert.deepEqual(page.problems, []);
  await page.browserContext().close();

  // While the library has yet to answer a stored design of other entries, the storage keeps its
  // sort and row: here it never answers, its worker a stub.
  const held = await open(shared.browser, null);
  await held.evaluateOnNewDocument(() => {
    window.Worker = class {
      postMessage() {}
      terminate() {}
    };
  });
  // From disk, where the page registers no service worker for its context to outlive.
  await held.goto(`file://${pagePath}`);
  await held.evaluate((key) => localStorage.setItem(key,
    JSON.stringify({frequency: '2k', sort: '2d', row: '4'})), storageKey);
  await held.goto(`file://${pagePath}`);
  await held.waitForFunction(() => document.getElementById('frequency').value === '2k' &&
    performance.getEntriesByName('timer555-first-results').length > 0);
  const waiting = JSON.parse(await held.evaluate((key) => localStorage.getItem(key), storageKey));
  assert.deepEqual([waiting.frequency, waiting.sort, waiting.row], ['2k', '2d', '4']);
  await held.browserContext().close();
});

test('corrupt or foreign storage is ignored', async () => {
  const defaults = await (async () => {
    const page = await open(shared.browser, shared.server.url);
    const rows = await table(page);
    await page.browserContext().close();
    return rows;
  })();
  const stored = [
    '{"mode": "astable", "frequency": ',
    'undefined',
    '[1, 2, 3]',
    '"a string"',
    JSON.stringify({frequency: 1000, chip: 'NE556', mode: 'sideways', job: null, r_series: 'E7',
      diode: {}, duty: ['60'], r_parts: 42, c_parts_name: 7}),
  ];
  for (const text of stored) {
    // Once the page has settled, it writes the storage no more until something changes.
    const page = await open(shared.browser, shared.server.url);
    await page.evaluate((key, value) => localStorage.setItem(key, value), storageKey, text);
    await page.goto(shared.server.url);
    await page.waitForFunction(() => document.body.dataset.state === 'ready');
    assert.deepEqual(await table(page), defaults, text);
    assert.equal(await page.$eval('#chip', (c) => c.value), 'NE555');
    assert.equal(await page.$eval('#r_series', (c) => c.value), 'E24');
    assert.deepEqual(page.problems, [], text);
    await page.browserContext().close();
  }
  // Known entries of the right kind are taken, the rest left alone.
  const page = await open(shared.browser, shared.server.url);
  await page.evaluate((key) => localStorage.setItem(key,
    JSON.stringify({top: '7', chip: 'NE556', frequency: 5})), storageKey);
  await page.goto(shared.server.url);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.equal((await table(page)).length, 7);
  assert.equal(await page.$eval('#chip', (c) => c.value), 'NE555');
  await page.browserContext().close();
});

test('opened from disk, the page works with the network off', async () => {
  const page = await open(shared.browser, null);
  await page.setOfflineMode(true);
  await page.goto(`file://${pagePath}`);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.equal((await table(page)).length, 10);
  await type(page, 'frequency', '50');
  assert.match(await page.$eval('#summary', (s) => s.textContent), /^Best of 10: R1 /);
  assert.deepEqual(page.problems, []);
  await page.browserContext().close();
});

test('a browser without WebAssembly gets a plain message, not a blank page', async () => {
  const page = await open(shared.browser, null);
  await page.evaluateOnNewDocument(() => {
    delete globalThis.WebAssembly;
  });
  await page.goto(`file://${pagePath}`);
  await page.waitForFunction(() => !document.getElementById('load-failure').hidden);
  const message = await page.$eval('#load-failure', (m) => m.textContent);
  assert.match(message, /could not start in this browser/);
  assert.equal(await page.$eval('#query', (f) => f.hidden), true);
  await page.browserContext().close();
});

// A new visitor's first results come with the page: they show while the WebAssembly is held back
// for good, and they are what the module answers for the same form.
test('the first results come with the page and are the library\'s', async () => {
  const held = await open(shared.browser, null);
  await held.evaluateOnNewDocument(() => {
    WebAssembly.compileStreaming = () => new Promise(() => {});
  });
  await held.goto(`file://${pagePath}`);
  await held.waitForFunction(() => performance.getEntriesByName('timer555-first-results').length > 0);
  const summary = (page) => page.$eval('#summary', (s) => s.textContent);
  const first = {rows: await table(held), summary: await summary(held)};
  assert.equal(first.rows.length, 10);
  assert.match(first.summary, /^Best of 10: /);
  assert.deepEqual(held.problems, []);
  await held.browserContext().close();

  const page = await open(shared.browser, shared.server.url);
  await type(page, 'top', '9');
  await type(page, 'top', '10');
  assert.deepEqual({rows: await table(page), summary: await summary(page)}, first);
  assert.deepEqual(page.problems, []);
  await page.browserContext().close();
});

// Design files go between the page and the command line: a design the command line saved opens
// on the page with the command line's results, and one the page saved gives the command line the
// page's.
test('design files open and save as the command line reads and writes them', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'timer555-designs-'));
  const caps = join(folder, 'caps.txt');
  writeFileSync(caps, '10u electrolytic 16V\n22u tantalum 25V\n1u\n4.7u polypropylene\n');
  const saved = join(folder, 'long.555.json');
  const args = ['monostable', '--pulse', '1s', '--chip', 'TLC555', '--vcc', '9', '--c-values', caps,
    '--top', '4'];
  cli(...args, '--save-design', saved);

  const page = await open(shared.browser, shared.server.url);
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#design_file')]);
  await chooser.accept([saved]);
  await page.waitForFunction(() => document.getElementById('design-status').textContent !== '');
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.equal(await page.$eval('#design-status', (s) => s.textContent), 'Opened long.555.json.');
  assert.equal(await page.$eval('#chip', (c) => c.value), 'TLC555');
  await page.click('#download-json');
  assert.equal(await downloaded(page, 'timer555.json'), cli('--design', saved, '--json'));

  // Changed on the page and saved there, the design gives the command line the page's results.
  await type(page, 'pulse', '2.5s');
  await page.click('#save-design');
  const text = await downloaded(page, 'monostable-2.5s.555.json');
  const resaved = join(folder, 'resaved.555.json');
  writeFileSync(resaved, text);
  rmSync(join(page.downloads, 'timer555.json')); // so that the next has the same name
  await page.click('#download-json');
  assert.equal(await downloaded(page, 'timer555.json'), cli('--design', resaved, '--json'));

  // A file that is no design is refused with the library's words, and changes nothing.
  const bad = join(folder, 'bad.555.json');
  writeFileSync(bad, '{"format": "timer555-design", "version": 99}');
  const [again] = await Promise.all([page.waitForFileChooser(), page.click('#design_file')]);
  await again.accept([bad]);
  await page.waitForFunction(() => document.getElementById('design-status').textContent.startsWith('bad'));
  assert.match(await page.$eval('#design-status', (s) => s.textContent),
    /^bad\.555\.json: saved by a newer version of the program/);
  assert.equal(await page.$eval('#pulse', (f) => f.value), '2.5s');
  assert.deepEqual(page.problems, []);
  await page.browserContext().close();
});
