// The panel on the LAN: any address but this machine's own asks for the
// PIN the terminal shows; a paired page gets an HttpOnly cookie; a viewer
// link shows the flight but cannot change it; wrong PINs pause pairing.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, stopServer, launch, post } from './helpers.mjs';

let server, base, out, browser;

before(async () => {
  // Another loopback address stands for the LAN's: it is not the default.
  ({ server, base, out } = await startServer([], { address: '127.0.0.2' }));
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  await stopServer(server);
});

const pin = () => out.match(/pairing PIN (\d{6})/)[1];
const viewerLink = () => out.match(/read-only viewers: (\S+)/)[1];

test('an unpaired page is sent to pairing and the API refuses it', async () => {
  const page = await browser.newPage();
  await page.goto(base);
  assert.equal(new URL(page.url()).pathname, '/pair');
  const status = await page.evaluate(async () => [(await fetch('/api/panel')).status, (await fetch('/api/state')).status,
                                                  (await fetch('/api/stream')).status]);
  assert.deepEqual(status, [401, 401, 401]);
  await page.close();
});

test('the PIN pairs a screen with an HttpOnly cookie, and the screen shows the window it asked for', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(base + '?window=Window02');
  await page.fill('#pin', pin() === '000000' ? '111111' : '000000');
  await page.click('button[type=submit]');
  await page.waitForFunction(() => document.getElementById('message').textContent === 'wrong PIN');
  await page.fill('#pin', pin());
  await page.click('button[type=submit]');
  await page.waitForSelector('body[data-ready="1"]', { timeout: 20000 });
  assert.equal(new URL(page.url()).search, '?window=Window02');
  assert.ok(await page.evaluate(() => document.body.classList.contains('screen')));
  assert.equal(await page.evaluate(() => document.cookie), '');
  const [cookie] = await context.cookies();
  assert.equal(cookie.httpOnly, true);
  assert.equal(cookie.sameSite, 'Strict');
  assert.equal((await post(page, '/api/control?action=pause')).status, 200);
  assert.equal((await post(page, '/api/control?action=play')).status, 200);
  await context.close();
});

test('a viewer link shows the flight and refuses changes', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(viewerLink());
  await page.waitForSelector('body[data-ready="1"]', { timeout: 20000 });
  assert.equal((await post(page, '/api/control?action=pause')).status, 403);
  assert.equal((await post(page, '/api/click?gauge=0&x=1&y=1')).status, 403);
  await context.close();
});

test('five wrong PINs pause pairing, even for the right one', async () => {
  const page = await browser.newPage();
  await page.goto(base + 'pair');
  const statuses = await page.evaluate(async right => {
    const out = [];
    for (let i = 0; i < 6; ++i) {
      const wrong = String((Number(right) + 1 + i) % 1000000).padStart(6, '0');
      out.push((await fetch('/api/pair?pin=' + (i < 5 ? wrong : right), { method: 'POST' })).status);
    }
    return out;
  }, pin());
  assert.deepEqual(statuses, [403, 403, 403, 403, 403, 429]);
  await page.close();
});
