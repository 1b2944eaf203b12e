// The web page's figures, measured in Debian's headless Chromium: its size compressed, the time
// from navigation to the first results painted, and the search inside the page. Benchmarks, not
// tests: it prints the figures beside their goals and fails only when it cannot measure.
//   node bench/web/page_bench.mjs            (after scripts/web has built the page)
import {mkdtempSync, readFileSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {launch, pagePath} from '../../web/tests/browser.mjs';

const loads = Number(process.env.LOADS ?? 20);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const row = (name, value, goal) => console.log(`${name.padEnd(54)} ${value.padStart(12)}   goal ${goal}`);

const html = readFileSync(pagePath);
const compressed = gzipSync(html, {level: 9}).length;

// The floor: a page of one line, from disk, in the same run, its first contentful paint.
const floorPath = join(mkdtempSync(join(tmpdir(), 'timer555-floor-')), 'floor.html');
writeFileSync(floorPath, '<!doctype html><html lang="en"><title>555</title><p>555 Timer Designer</p>');

// One load in a new browser context, so that nothing is cached from the one before: the time of
// its first contentful paint and, for the page, of its first results painted.
async function load(browser, path, results) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: 1280, height: 800});
    await page.goto(`file://${path}`);
    await page.waitForFunction((results) => performance.getEntriesByName('first-contentful-paint').length > 0 &&
      (!results || performance.getEntriesByName('timer555-first-results').length > 0), {}, results);
    return await page.evaluate(() => ({
      results: performance.getEntriesByName('timer555-first-results')[0]?.startTime ?? NaN,
      paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
    }));
  } finally {
    await context.close();
  }
}

const browser = await launch();
try {
  // The page and the floor load in turns, which of them first alternating, and each pair gives a
  // ratio: the browser and the machine drift by more than the goal's margin within a run.
  const floors = [], firstResults = [], firstPaints = [], ratios = [];
  for (let i = 0; i < loads; ++i) {
    const pageFirst = i % 2 === 1;
    const page = pageFirst ? await load(browser, pagePath, true) : null;
    const floor = (await load(browser, floorPath, false)).paint;
    const times = page ?? await load(browser, pagePath, true);
    // The mark comes in the task after the frame with the table is drawn, which may be before that
    // frame reaches the screen: where the results are in the first frame, its paint is theirs.
    const results = Math.max(times.results, times.paint);
    floors.push(floor);
    firstResults.push(results);
    firstPaints.push(times.paint);
    ratios.push(results / floor);
  }

  // The search as the page runs it: the library's whole answer, JSON in and out, in its worker, a
  // batch of calls timed at once so that the browser's coarse clock does not matter.
  const page = await browser.newPage();
  await page.goto(`file://${pagePath}`);
  await page.waitForFunction(() => window.timer555 !== undefined);
  const search = async (chip) => page.evaluate(async (chip) => {
    const query = JSON.stringify({
      mode: 'astable', frequency: '1k', duty: '60', r_series: 'E96', r_min: '1k', r_max: '1M',
      c_series: 'E12', c_min: '100p', c_max: '1000u', top: '10', chip, vcc: '5',
      temperature_min: '25', temperature_max: '25',
    });
    if (!JSON.parse(await window.timer555.compute(query)).rows) throw new Error('the search failed');
    const batches = [];
    for (let b = 0; b < 15; ++b) {
      const start = performance.now();
      // In the page's worker, one after another, each with its message there and back.
      for (let i = 0; i < 40; ++i) await window.timer555.compute(query);
      batches.push((performance.now() - start) / 40);
    }
    return batches;
  }, chip);
  const ideal = await search('ideal');
  const ne555 = await search('NE555');

  console.log(`The page: ${pagePath}`);
  row('size, gzip -9', `${(compressed / 1024).toFixed(1)} KB`, 'at most 300 KB');
  row(`first results painted, median of ${loads} loads`, `${median(firstResults).toFixed(1)} ms`, '');
  row('  a page of one line, first contentful paint', `${median(floors).toFixed(1)} ms`, '');
  row('  first results against it, median of the ratios', `${median(ratios).toFixed(2)}x`, 'at most 2x');
  row('  (first contentful paint)', `${median(firstPaints).toFixed(1)} ms`, '');
  row('E96 x E12 search, 60 % duty, ideal chip (median)', `${median(ideal).toFixed(3)} ms`, 'at most 2 ms');
  row('E96 x E12 search, 60 % duty, NE555 at 5 V (median)', `${median(ne555).toFixed(3)} ms`, 'at most 2 ms');
} finally {
  await browser.close();
}
