// Served over http(s), the page is installable and works offline: Chromium reads its manifest
// and its icons, its service worker takes charge, and a reload with the server gone shows the
// page working. Opened from disk, the page registers nothing (the other tests run it so).
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {launch, open, pagePath, ready, serve, table, type} from './browser.mjs';

test('served, the page installs and opens again with the server gone', async () => {
  const browser = await launch();
  const server = await serve();
  try {
    const page = await open(browser, server.url);
    const session = await page.createCDPSession();
    const {errors, data} = await session.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, '555 Timer Designer');
    assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'));
    for (const icon of manifest.icons) {
      const size = await page.evaluate(async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}`;
      }, icon.src);
      assert.equal(size, icon.sizes);
    }
    // The worker is in charge once the page is.
    assert.ok(await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return navigator.serviceWorker.controller !== null ||
        new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', () => done(true)));
    }));
    await type(page, 'frequency', '440');
    const rows = await table(page);

    server.close();
    await page.reload();
    await ready(page);
    assert.equal(await page.$eval('#frequency', (field) => field.value), '440');
    assert.deepEqual(await table(page), rows);
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();

    // From disk, nothing is registered and no manifest is asked for.
    const local = await open(browser, `file://${pagePath}`);
    assert.equal(await local.$('link[rel=manifest]'), null);
    assert.deepEqual(local.problems, []);
  } finally {
    server.close();
    await browser.close();
  }
});
