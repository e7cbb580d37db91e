// A server restart: the page says the connection is lost, tries again with
// growing waits (not many times a second), and when the server is back it
// takes up the new flight and shows it whole.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, stopServer, launch, openPage } from './helpers.mjs';

let server, browser;

after(async () => {
  if (browser) await browser.close();
  await stopServer(server);
});

test('the page reconnects with back-off and catches up after a server restart', async () => {
  let base;
  ({ server, base } = await startServer());
  const port = new URL(base).port;
  browser = await launch();
  const page = await openPage(browser, base + '?window=Window00');
  const bootBefore = await page.evaluate(async () => (await (await fetch('/api/panel')).json()).boot);
  let attempts = 0;
  page.on('request', r => { if (r.url().includes('/api/stream')) ++attempts; });

  await stopServer(server);
  await page.waitForFunction(() => document.body.dataset.connected === '0');
  assert.match(await page.locator('#message').textContent(), /connection lost: trying again in/);
  await page.waitForTimeout(6000);
  // Waits of about 0.5, 1, 2 and 4 s: a handful of tries in 6 s.
  assert.ok(attempts <= 5, `${attempts} tries in 6 s`);

  ({ server } = await startServer([], { port }));
  await page.waitForFunction(b => document.body.dataset.ready === '1' && document.body.dataset.connected === '1' &&
    window.korvanStats.messages > 0, bootBefore, { timeout: 20000 });
  const now = await page.evaluate(async () => (await (await fetch('/api/panel')).json()).boot);
  assert.notEqual(now, bootBefore);
  // Every gauge of the window drawn again from the new server's state.
  const drawn = await page.locator('.gauge canvas').evaluateAll(cs => cs.every(c => {
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    for (let i = 3; i < d.length; i += 4) if (d[i]) return true;
    return false;
  }));
  assert.ok(drawn);
});
