// Bad entries: the page refuses what the command line refuses, in the same words, beside the
// field; the last good results stay, greyed; mending the entry brings results back.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {cliPath, open, pagePath, table, type, useBrowser} from './browser.mjs';

const shared = useBrowser();

// What the command line says on its error stream, with its status.
function refusal(...args) {
  try {
    execFileSync(cliPath, args, {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
  } catch (error) {
    return {status: error.status, text: error.stderr.trim()};
  }
  return {status: 0, text: ''};
}

const parts = join(mkdtempSync(join(tmpdir(), 'timer555-bad-parts-')), 'drawer.txt');
writeFileSync(parts, '1k\nfour\n');

// Each case: the fields typed into (the one at fault first), the words the page must show there,
// and the same entries on the command line.
const cases = [
  {fields: {frequency: '1k x'}, args: ['--frequency', '1k x']},
  {fields: {frequency: ''}, args: ['--frequency', '']},
  {fields: {duty: '20'}, args: ['--frequency', '1k', '--duty', '20']},
  {fields: {vcc: '3'}, args: ['--frequency', '1k', '--vcc', '3']},
  {fields: {top: '1001'}, args: ['--frequency', '1k', '--top', '1001']},
  {fields: {r_min: '1T', r_max: '1M'}, args: ['--frequency', '1k', '--r-min', '1T']},
  {fields: {temperature_min: '50', temperature_max: '20'},
    args: ['--frequency', '1k', '--temp-min', '50', '--temp-max', '20']},
  {fields: {battery: '-100mAh'}, args: ['--frequency', '1k', '--battery', '-100mAh']},
  {fields: {c_tolerance: '100'}, args: ['--frequency', '1k', '--c-tolerance', '100']},
  {fields: {r_parts: '1k\nfour\n'}, args: ['--frequency', '1k', '--r-values', parts]},
];

for (const {fields, args} of cases) {
  const [field] = Object.keys(fields);
  test(`refuses ${field} "${fields[field].replace(/\n/g, '\\n')}" as the command line does`, async () => {
    const page = await open(shared.browser, `file://${pagePath}`);
    // The fields after the first, then the first but for its last key: what shows then is the
    // last good table, which the last key must leave in place.
    const [first, ...rest] = Object.entries(fields);
    for (const [id, text] of rest) await type(page, id, text);
    await type(page, first[0], first[1].slice(0, -1));
    const good = await table(page);
    if (first[1] === '') await page.keyboard.press('Backspace');
    else await page.keyboard.press(first[1].at(-1) === '\n' ? 'Enter' : first[1].at(-1));
    await page.waitForFunction(() => document.body.dataset.state === 'ready');

    const cli = refusal('astable', ...args);
    assert.equal(cli.status, 2);
    const message = await page.$eval(`#${field}`, (input) => ({
      invalid: input.getAttribute('aria-invalid'),
      text: document.getElementById(input.getAttribute('aria-describedby')).textContent,
    }));
    assert.equal(message.invalid, 'true');
    assert.ok(message.text.length > 0 && cli.text.endsWith(message.text),
      `page: ${message.text}\ncommand line: ${cli.text}`);
    // The last good results stay, greyed, and say so.
    assert.deepEqual(await table(page), good);
    assert.ok(await page.$eval('#results', (r) => r.classList.contains('stale')));
    assert.equal(await page.$eval('#stale', (note) => note.hidden), false);

    // Mending the entry brings the results back.
    await type(page, field, field === 'r_parts' ? '1k\n4k7\n10k\n' : field === 'frequency' ? '2k' :
      {duty: '', vcc: '9', top: '5', r_min: '1k', temperature_min: '-20', battery: '2000',
        c_tolerance: '5'}[field]);
    assert.equal(await page.$eval(`#${field}`, (input) => input.getAttribute('aria-invalid')), null);
    assert.equal(await page.$eval('#results', (r) => r.classList.contains('stale')), false);
    assert.ok((await table(page)).length > 0);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });
}

test('refuses a pasted parts list larger than the library reads, at once', async () => {
  const page = await open(shared.browser, `file://${pagePath}`);
  await type(page, 'c_parts', '100n\n1u\n');
  const size = await page.$eval('#c_parts', (area) => area.getBoundingClientRect().height);
  // 300,000 lines pasted: refused before the box takes them, which keeps what it held and its
  // size; nothing that large goes into the link.
  const kept = await page.$eval('#c_parts', (area) => {
    const data = new DataTransfer();
    data.setData('text/plain', '100n\n'.repeat(300000));
    const paste = new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true});
    return area.dispatchEvent(paste);
  });
  assert.equal(kept, false); // the paste was refused
  assert.equal(await page.$eval('#c_parts', (area) => area.value), '100n\n1u\n');
  const message = await page.$eval('#c_parts-error', (error) => error.textContent);
  assert.equal(message, 'is larger than 1 MiB: a parts list holds one value a line');
  assert.equal(await page.$eval('#c_parts', (area) => area.getAttribute('aria-invalid')), 'true');
  assert.equal(await page.$eval('#c_parts', (area) => area.getBoundingClientRect().height), size);
  // The same list put into the box some other way is taken out again.
  await page.$eval('#c_parts', (area) => {
    area.value = '100n\n'.repeat(300000);
    area.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertFromPaste'}));
  });
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.ok((await page.$eval('#c_parts', (area) => area.value)).length < 100);
  assert.ok((await page.evaluate(() => location.href.length)) < 10000);
  // Mending the box takes the message away.
  await type(page, 'c_parts', '100n\n');
  assert.equal(await page.$eval('#c_parts-error', (error) => error.textContent), '');
  assert.deepEqual(page.problems, []);
  await page.browserContext().close();
});
