// Never frozen: the library works in a worker, so that typing into the widest search leaves the
// page's thread free; a newer search stops an older one, whose answer is never shown; a search
// that takes longer than a moment says that it is working.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {cli, downloaded, open, pagePath, pick, ready, type, useBrowser} from './browser.mjs';

const shared = useBrowser();

// The widest lists the page takes, on an NE555: each search takes the better part of a second.
async function widest(page) {
  await pick(page, 'r_series', 'E192');
  await type(page, 'r_min', '1m');
  await type(page, 'r_max', '1T');
  await pick(page, 'c_series', 'E24');
  await type(page, 'c_min', '1f');
  await type(page, 'c_max', '1');
}

test('typing into the widest search leaves no long task on the page and shows the last answer', async () => {
  const page = await open(shared.browser, `file://${pagePath}`);
  await widest(page);
  await page.evaluate(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longTasks.push(entry.duration);
    }).observe({type: 'longtask'});
    window.sawWorking = false;
    new MutationObserver(() => {
      if (!document.getElementById('working').hidden) window.sawWorking = true;
    }).observe(document.getElementById('working'), {attributes: true});
  });
  // A person typing 2000 at a key every 100 ms: each key starts a search the next one stops.
  await page.click('#frequency');
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  const started = Date.now();
  await page.keyboard.type('2000', {delay: 100});
  // The page answers keys while a search runs: the field shows every key at once.
  assert.equal(await page.$eval('#frequency', (field) => field.value), '2000');
  await ready(page);
  const took = Date.now() - started;
  const longTasks = await page.evaluate(() => window.longTasks);
  assert.ok(longTasks.every((ms) => ms < 50), `long tasks: ${longTasks.join(', ')} ms`);
  // What shows is the last search's, the command line's for 2 kHz.
  await page.click('#download-json');
  assert.equal(await downloaded(page, 'timer555.json'),
    cli('astable', '--frequency', '2000', '--duty', '60', '--r-series', 'E192', '--r-min', '1m',
      '--r-max', '1T', '--c-series', 'E24', '--c-min', '1f', '--c-max', '1', '--json'));
  // Searching for longer than a moment said so, and says no more once done.
  if (took > 1000) assert.ok(await page.evaluate(() => window.sawWorking));
  assert.equal(await page.$eval('#working', (note) => note.hidden), true);
  assert.equal(await page.$eval('#results', (r) => r.getAttribute('aria-busy')), null);
  assert.deepEqual(page.problems, []);
  await page.browserContext().close();
});
