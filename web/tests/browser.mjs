// What every test of the page shares: Debian's Chromium driven by puppeteer-core, the page served
// from a folder of its own on loopback (or opened from disk), and a person's ways of filling it.
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readdirSync, readFileSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {after, before} from 'node:test';
import puppeteer from 'puppeteer-core';

const root = resolve(import.meta.dirname ?? new URL('.', import.meta.url).pathname, '../..');
export const pagePath = resolve(root, process.env.TIMER555_PAGE ?? 'build/web/timer555.html');
export const cliPath = resolve(root, process.env.TIMER555_CLI ?? 'build/release/cli/timer555-cli');
export const axePath = resolve(root, 'node_modules/axe-core/axe.min.js');

export async function launch() {
  const args = ['--disable-gpu', '--disable-dev-shm-usage', '--no-first-run', '--lang=en-US'];
  // Chromium's sandbox cannot start as root (CI runs as root in its fresh Debian).
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args,
  });
}

// Serves the page and the files beside it, as a web server would, so that storage and the
// clipboard have an origin and the page can be installed.
const served = {
  'timer555.html': 'text/html; charset=utf-8',
  'manifest.webmanifest': 'application/manifest+json',
  'service-worker.js': 'text/javascript',
  'icon-192.png': 'image/png',
  'icon-512.png': 'image/png',
};
export async function serve() {
  const folder = dirname(pagePath);
  const server = createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.slice(1);
    if (!Object.hasOwn(served, name)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': served[name], 'Cache-Control': 'no-cache'});
    response.end(readFileSync(name === 'timer555.html' ? pagePath : join(folder, name)));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/timer555.html`,
    close: () => {
      server.close();
      server.closeAllConnections();
    },
  };
}

// A test file's browser, and the page served on loopback when asked: started before its tests,
// closed after them. The fields are filled in once the tests run.
export function useBrowser({served = false} = {}) {
  const shared = {browser: null, server: null};
  before(async () => {
    shared.browser = await launch();
    if (served) shared.server = await serve();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.close();
  });
  return shared;
}

// A page in a browser context of its own (its own storage), which records anything thrown or
// logged as an error, to be checked as empty. Its downloads go to page.downloads, a new folder.
export async function open(browser, url, {width = 1280, height = 800, context} = {}) {
  context ??= await browser.createBrowserContext();
  const page = await context.newPage();
  page.downloads = mkdtempSync(join(tmpdir(), 'timer555-downloads-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior',
    {behavior: 'allow', downloadPath: page.downloads, browserContextId: context.id});
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(`thrown: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(`console: ${message.text()}`);
  });
  await page.setViewport({width, height});
  if (url) {
    await page.goto(url);
    await ready(page);
  }
  return page;
}

// A file the page downloaded, once it is whole.
export async function downloaded(page, name) {
  const path = join(page.downloads, name);
  // Chromium names the file before it has written it; a download under way has a partial twin.
  const whole = () => existsSync(path) && statSync(path).size > 0 &&
    !readdirSync(page.downloads).some((file) => file.endsWith('.crdownload'));
  for (let i = 0; i < 200 && !whole(); ++i) await new Promise((r) => setTimeout(r, 25));
  return readFileSync(path, 'utf8');
}

export async function ready(page) {
  await page.waitForFunction(() => document.body.dataset.state === 'ready' ||
    !document.getElementById('load-failure').hidden);
}

// Types into a field as a person does: click it, select what is there, type over it.
export async function type(page, id, text) {
  await page.click(`#${id}`);
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.type(text);
  await ready(page);
}

export async function choose(page, selector) {
  await page.click(selector);
  await ready(page);
}

export async function pick(page, id, value) {
  await page.select(`#${id}`, value);
  await ready(page);
}

export async function table(page) {
  return page.$$eval('#table tbody tr', (rows) => rows.map((row) =>
    [...row.cells].slice(1).map((cell) => cell.textContent)));
}

export async function columns(page) {
  return page.$$eval('#table thead th', (cells) => cells.slice(1).map((cell) => cell.textContent));
}

export function cli(...args) {
  return execFileSync(cliPath, args, {encoding: 'utf8'});
}

// A number as the page writes it, read without the program's own code: "180 kΩ", "1.195 kHz",
// "59.67 %", "403.7 µs".
export function quantity(text) {
  const match = /^(-?[0-9.]+)(?:e([+-]?\d+))?\s*([fpnµmkMGT]?)/u.exec(text.trim());
  if (!match) return null;
  const prefixes = {f: -15, p: -12, n: -9, 'µ': -6, m: -3, '': 0, k: 3, M: 6, G: 9, T: 12};
  return Number(match[1]) * 10 ** (Number(match[2] ?? 0) + prefixes[match[3]]);
}
