// The page's table, its JSON and its CSV are the command line's, for the same query typed in.
import assert from 'node:assert/strict';
import {mkdtempSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {choose, cli, columns, downloaded, open, pagePath, pick, quantity, table, type, useBrowser} from './browser.mjs';

const shared = useBrowser();

const drawer = join(mkdtempSync(join(tmpdir(), 'timer555-parts-')), 'drawer.txt');
writeFileSync(drawer, '# resistors in the drawer\n1k\n2k2\n4k7\n10k\n22k\n47k\n100k\n220k\n');

// Each case: what a person does in the page, and the same query on the command line.
const cases = [
  {
    name: 'astable, standard circuit, E96 resistors',
    steps: async (page) => {
      await pick(page, 'r_series', 'E96');
      await type(page, 'frequency', '2.5k');
      await type(page, 'duty', '70');
      await type(page, 'top', '25');
    },
    args: ['astable', '--frequency', '2.5k', '--duty', '70', '--r-series', 'E96', '--top', '25'],
  },
  {
    name: 'astable with the diode on a TLC555 at 3.3 V',
    steps: async (page) => {
      await choose(page, '#diode');
      await type(page, 'frequency', '38k');
      await type(page, 'duty', '30');
      await pick(page, 'chip', 'TLC555');
      await type(page, 'vcc', '3.3');
      await type(page, 'diode_drop', '0.45');
    },
    args: ['astable', '--frequency', '38k', '--duty', '30', '--diode', '--chip', 'TLC555',
      '--vcc', '3.3', '--diode-drop', '0.45'],
  },
  {
    name: 'monostable with tolerances and a temperature range',
    steps: async (page) => {
      await choose(page, 'input[name=mode][value=monostable]');
      await type(page, 'pulse', '2.5s');
      await type(page, 'r_tolerance', '1');
      await type(page, 'temperature_min', '-20');
      await type(page, 'temperature_max', '70');
    },
    args: ['monostable', '--pulse', '2.5s', '--r-tolerance', '1', '--temp-min', '-20',
      '--temp-max', '70'],
  },
  {
    name: 'a long monostable on tantalum capacitors of a chosen rating',
    steps: async (page) => {
      await choose(page, 'input[name=mode][value=monostable]');
      await type(page, 'pulse', '10s');
      await pick(page, 'chip', 'TLC555');
      await type(page, 'vcc', '3.3');
      await pick(page, 'c_kind', 'tantalum');
      await type(page, 'c_voltage', '10');
    },
    args: ['monostable', '--pulse', '10s', '--chip', 'TLC555', '--vcc', '3.3', '--c-kind',
      'tantalum', '--c-voltage', '10'],
  },
  {
    name: 'resistors on hand from a file',
    steps: async (page) => {
      await type(page, 'frequency', '440');
      await type(page, 'duty', '');
      const [chooser] = await Promise.all([page.waitForFileChooser(),
        page.click('#r_parts_file')]);
      await chooser.accept([drawer]);
      await page.waitForFunction(() => document.getElementById('r_parts_name').textContent !== '');
      await page.waitForFunction(() => document.body.dataset.state === 'ready');
    },
    args: ['astable', '--frequency', '440', '--r-values', drawer],
  },
  {
    name: 'analysing parts on an ideal chip',
    steps: async (page) => {
      await choose(page, 'input[name=job][value=analyse]');
      await type(page, 'r1', '6k8');
      await type(page, 'r2', '68k');
      await type(page, 'c', '10n');
      await pick(page, 'chip', 'ideal');
    },
    args: ['astable', '--r1', '6k8', '--r2', '68k', '--c', '10n', '--chip', 'ideal'],
  },
];

// The command line's key for each of the page's columns, and how far the page rounds it.
const keys = {
  R1: 'r1_ohm', R2: 'r2_ohm', C: 'c_farad', Frequency: 'frequency_hz', Duty: 'duty_percent',
  Pulse: 'pulse_s', Error: 'error',
};


for (const {name, steps, args} of cases) {
  test(`the table equals the command line's: ${name}`, async () => {
    const page = await open(shared.browser, `file://${pagePath}`);
    await steps(page);
    const report = JSON.parse(cli(...args, '--json'));
    const expected = report.results ?? [report];
    const shown = await table(page);
    const names = await columns(page);
    assert.equal(shown.length, expected.length);
    shown.forEach((row, rank) => {
      names.forEach((column, index) => {
        // The series of each part, as the command line's table writes them.
        if (column === 'Series') {
          const {r1, r2, c} = expected[rank].series;
          return assert.equal(row[index], [r1, r2, c].filter((s) => s !== undefined)
            .map((s) => s ?? '-').join(' '));
        }
        const key = keys[column];
        if (!key) return;
        const want = key === 'error' ? (expected[rank].error ?? null) : expected[rank][key];
        if (want === null) return assert.equal(row[index], '-');
        const got = quantity(row[index]) / (key === 'error' ? 100 : 1);
        // Four significant digits, as the page writes them.
        assert.ok(Math.abs(got - want) <= Math.abs(want) * 5e-4 + 1e-18,
          `row ${rank + 1} ${column}: page ${row[index]}, command line ${want}`);
      });
      const bandIndex = names.indexOf(names.includes('Pulse band') ? 'Pulse band' : 'Frequency band');
      const band = row[bandIndex].split(' to ').map(quantity);
      const [low, high] = names.includes('Pulse band')
        ? [expected[rank].pulse_min_s, expected[rank].pulse_max_s]
        : [expected[rank].frequency_min_hz, expected[rank].frequency_max_hz];
      assert.ok(Math.abs(band[0] - low) <= low * 5e-4 && Math.abs(band[1] - high) <= high * 5e-4,
        `row ${rank + 1} band: page ${row[bandIndex]}, command line ${low} to ${high}`);
    });

    // The downloads are the command line's, byte for byte.
    await page.click('#download-json');
    assert.equal(await downloaded(page, 'timer555.json'), cli(...args, '--json'));
    await page.click('#download-csv');
    assert.equal(await downloaded(page, 'timer555.csv'), cli(...args, '--csv'));
    // The diagram of the chosen row, a picture that stands on its own.
    await page.click('#download-svg');
    const svg = await downloaded(page, 'timer555-diagram.svg');
    assert.match(svg, /^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg"[^>]*>\s*<title>Timing diagram: /);
    assert.equal(svg, await page.$eval('#diagram', (d) => d.innerHTML));
    // The chosen row's schematic, the library's drawing, and its netlist, the command line's.
    const schematic = await page.$eval('#schematic svg title', (title) => title.textContent);
    assert.match(schematic, /^Schematic: R1 /);
    await page.click('#download-netlist');
    assert.equal(await downloaded(page, 'timer555.cir'), cli(...args, '--spice', '-'));
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });
}
