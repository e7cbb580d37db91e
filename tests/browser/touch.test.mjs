// A panel window on a tablet: its own URL fills the screen at the window's
// aspect; a tap is a left click, a long press or a two-finger tap a right
// click, a finger near a small control reaches it, and a lever dragged with
// a finger follows it beyond the gauge's edge without scrolling the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, stopServer, launch, openPage, gaugeInfo, gaugeState, pagePoint, waitForGauge } from './helpers.mjs';

let server, base, browser;
const tablet = { viewport: { width: 1024, height: 700 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

before(async () => {
  ({ server, base } = await startServer());
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  await stopServer(server);
});

// Touches through the browser's own input, as a touchscreen makes them.
async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  return {
    down: (...points) => send('touchStart', points),
    move: (...points) => send('touchMove', points),
    up: () => send('touchEnd', []),
  };
}

async function lastClick(page, after) {
  await page.waitForFunction(t => window.korvanStats.lastClick && window.korvanStats.lastClickReply > t, after);
  return page.evaluate(() => window.korvanStats.lastClick);
}

test('a window URL fills the screen at the window\'s aspect with that window alone', async () => {
  const page = await openPage(browser, base + '?window=Window02', tablet);
  const shown = await page.locator('.gauge').evaluateAll(g => g.map(e => e.dataset.gauge));
  const info = await gaugeInfo(page, 'Battery_Switch');
  const panel = await page.evaluate(async () => (await fetch('/api/panel')).json());
  assert.equal(shown.length, panel.gauges.filter(g => g.window === 'Window02').length);
  assert.ok(shown.includes(info.name));
  const box = await page.locator('.surface').boundingBox();
  // Systems is 1024 x 400 units: as wide as the screen, centred, no scrolling.
  assert.ok(Math.abs(box.width - 1024) < 2, `width ${box.width}`);
  assert.ok(Math.abs(box.height - 400) < 2, `height ${box.height}`);
  assert.ok(Math.abs(box.y - (700 - 400) / 2) < 2, `top ${box.y}`);
  assert.equal(await page.evaluate(() => document.querySelector('header')), null);
  assert.match(await page.evaluate(() => document.querySelector('meta[name=viewport]').content), /user-scalable=no/);
  await page.close();
});

test('a gauge URL fills the screen with that gauge', async () => {
  const page = await openPage(browser, base + '?gauge=Airspeed', tablet);
  assert.deepEqual(await page.locator('.gauge').evaluateAll(g => g.map(e => e.dataset.gauge)), ['Airspeed']);
  const box = await page.locator('.gauge').boundingBox();
  assert.ok(Math.abs(box.height - 700) < 2 || Math.abs(box.width - 1024) < 2, JSON.stringify(box));
  await page.close();
});

test('a tap is a left click; a finger beside a small switch still reaches it', async () => {
  const page = await openPage(browser, base + '?window=Window02', tablet);
  const info = await gaugeInfo(page, 'Battery_Switch');
  const icon = info.elements.findIndex(e => e.kind === 4);
  const before = (await gaugeState(page, 'Battery_Switch'))[icon][3];
  const p = await pagePoint(page, 'Battery_Switch', 20, 40);
  await page.touchscreen.tap(p.x, p.y);
  await waitForGauge(page, 'Battery_Switch', (s, b) => s[icon][3] !== b, before);
  // Just outside the switch's area: a fingertip's width still reaches it.
  const area = info.areas[0];
  const beside = await pagePoint(page, 'Battery_Switch', area.x + area.w + 2, area.y + area.h / 2);
  await page.touchscreen.tap(beside.x, beside.y);
  await waitForGauge(page, 'Battery_Switch', (s, b) => s[icon][3] === b, before);
  await page.close();
});

test('a long press and a two-finger tap are right clicks, shown on the screen', async () => {
  const page = await openPage(browser, base + '?window=Window02', tablet);
  const touch = await finger(page);
  const p = await pagePoint(page, 'Master_Caution_Light', 50, 70);
  let t = await page.evaluate(() => performance.now());
  await touch.down({ x: p.x, y: p.y });
  await page.waitForTimeout(800);
  await touch.up();
  assert.deepEqual(await lastClick(page, t), { gauge: 'Master_Caution_Light', button: 'right', hit: true });
  assert.ok(await page.evaluate(() => document.body.dataset.lastRightClick));
  t = await page.evaluate(() => performance.now());
  await touch.down({ x: p.x, y: p.y, id: 1 });
  await touch.down({ x: p.x, y: p.y, id: 1 }, { x: p.x + 40, y: p.y, id: 2 });
  await touch.up();
  assert.deepEqual(await lastClick(page, t), { gauge: 'Master_Caution_Light', button: 'right', hit: true });
  await page.close();
});

test('a finger drags the power lever past the gauge\'s edge to full power, the page still', async () => {
  const page = await openPage(browser, base + '?window=Window00', tablet);
  const touch = await finger(page);
  const bottom = await pagePoint(page, 'Throttle_Quadrant', 20, 280);
  const top = await pagePoint(page, 'Throttle_Quadrant', 20, -200);
  await touch.down({ x: bottom.x, y: bottom.y });
  for (let i = 1; i <= 12; ++i) {
    await touch.move({ x: bottom.x, y: bottom.y + (top.y - bottom.y) * i / 12 });
    await page.waitForTimeout(30);
  }
  await touch.up();
  await page.waitForFunction(async () => {
    const state = await (await fetch('/api/state?events=1')).json();
    return state.ev.some(k => k.event === 0x1011C && k.gauge === 'Throttle_Quadrant' && k.value >= 16383);
  });
  assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1]);
  await page.close();
});

test('the mouse wheel turns a knob, and a stepping knob held down repeats', async () => {
  const page = await openPage(browser, base + '?window=Window00', { viewport: { width: 1024, height: 768 } });
  const before = (await gaugeState(page, 'Vertical_Speed'))[2][3];
  const knob = await pagePoint(page, 'Vertical_Speed', 260, 260);
  await page.mouse.move(knob.x, knob.y);
  await page.mouse.wheel(0, -100);
  await waitForGauge(page, 'Vertical_Speed', (s, b) => s[2][3] !== b, before);
  // The course knob's halves step: held for a second, many clicks.
  const course = await pagePoint(page, 'Bendix_HSI', 285, 240);
  const clicks = await page.evaluate(() => window.korvanStats.clicks || 0);
  await page.mouse.move(course.x, course.y);
  await page.mouse.down();
  await page.waitForTimeout(1200);
  await page.mouse.up();
  const held = await page.evaluate(() => window.korvanStats.clicks) - clicks;
  assert.ok(held >= 5, `${held} clicks in 1.2 s`);
  await page.close();
});
