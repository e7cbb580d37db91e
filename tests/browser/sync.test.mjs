// Many screens, one aircraft: the instructor's page and a cockpit screen
// show the same flight: pause, speed, windows, lighting, switches; a click's
// sound plays on the screen that made it alone; a jump back keeps the
// switches set before it and does not stop the other pages.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, stopServer, launch, openPage, gaugeInfo, gaugeState, pagePoint, post, waitForGauge } from './helpers.mjs';

let server, base, browser, instructor, screen;

before(async () => {
  ({ server, base } = await startServer());
  browser = await launch();
  instructor = await openPage(browser, base);
  screen = await openPage(await browser.newContext(), base + '?window=Window02');
});

after(async () => {
  if (browser) await browser.close();
  await stopServer(server);
});

test('pause, speed, night lighting and the panel lights set on one page show on the other', async () => {
  await instructor.click('#play');
  await screen.waitForFunction(() => document.body.dataset.running === '0');
  await instructor.selectOption('#speed', '4');
  await screen.waitForFunction(() => window.korvanSim().speed === 4);
  await instructor.click('#night');
  await screen.waitForFunction(() => document.body.classList.contains('night'));
  // The panel lights, as their switch sets them: lit luminous elements on every screen.
  const lights = await screen.evaluate(() => window.korvanSim().lights);
  await instructor.click('#lights');
  await screen.waitForFunction(l => window.korvanSim().lights === !l, lights);
  await instructor.click('#lights');
  await screen.waitForFunction(l => window.korvanSim().lights === l, lights);
  await instructor.click('#night');
  await screen.waitForFunction(() => !document.body.classList.contains('night'));
  await instructor.selectOption('#speed', '1');
  await instructor.click('#play');
  await screen.waitForFunction(() => document.body.dataset.running === '1');
});

test('a switch set on the screen shows on the instructor\'s page; its sound plays on the screen only', async () => {
  const drawn = page => page.locator('.gauge[data-gauge="Battery_Switch"] canvas').evaluate(c =>
    Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data).reduce((a, b) => a + b, 0));
  const before = await drawn(instructor);
  const p = await pagePoint(screen, 'Battery_Switch', 20, 40);
  await screen.mouse.click(p.x, p.y);
  await screen.waitForFunction(() => document.body.dataset.lastSound === 'Battery_Switch');
  await instructor.waitForFunction(async ([b, id]) => {
    const c = document.querySelector(`.gauge[data-gauge="${id}"] canvas`);
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let sum = 0;
    for (const v of d) sum += v;
    return sum !== b;
  }, [before, 'Battery_Switch']);
  assert.equal(await instructor.evaluate(() => document.body.dataset.lastSound), undefined);
});

test('a window toggled on one page closes on the other, in its place', async () => {
  const place = () => instructor.locator('section.window[data-section="Window04"]').evaluate(e => e.offsetTop + ',' + e.offsetLeft);
  const where = await place();
  const p = await pagePoint(instructor, 'Autopilot_Toggle', 9, 9);
  const closedNow = () => instructor.locator('section.window[data-section="Window04"]').evaluate(e => e.classList.contains('closed'));
  const was = await closedNow();
  await instructor.mouse.click(p.x, p.y);
  await instructor.waitForFunction(w => document.querySelector('section.window[data-section="Window04"]').classList.contains('closed') !== w, was);
  assert.equal(await place(), where);
  await instructor.mouse.click(p.x, p.y);
  await instructor.waitForFunction(w => document.querySelector('section.window[data-section="Window04"]').classList.contains('closed') === w, was);
});

test('a jump back replays the flight with the switches set before it, the other page still live', async () => {
  await post(instructor, '/api/control?action=pause');
  await post(instructor, '/api/control?action=jump&time=20');
  await instructor.waitForFunction(() => document.getElementById('clock').textContent === 't = 20.0 s');
  const info = await gaugeInfo(screen, 'Battery_Switch');
  const icon = info.elements.findIndex(e => e.kind === 4);
  const before = (await gaugeState(screen, 'Battery_Switch'))[icon][3];
  const p = await pagePoint(screen, 'Battery_Switch', 20, 40);
  await screen.mouse.click(p.x, p.y);
  const set = (await waitForGauge(screen, 'Battery_Switch', (s, b) => s[icon][3] !== b, before))[icon][3];
  await post(instructor, '/api/control?action=jump&time=60');
  await instructor.waitForFunction(() => document.getElementById('clock').textContent === 't = 60.0 s');
  // Back to 30 s: the switch was set at 20 s, so it stays set.
  const messages = await screen.evaluate(() => window.korvanStats.messages);
  await post(instructor, '/api/control?action=jump&time=30');
  await instructor.waitForFunction(() => document.getElementById('clock').textContent === 't = 30.0 s');
  assert.ok(await screen.evaluate(() => window.korvanStats.messages) > messages, 'the screen kept hearing');
  assert.equal((await gaugeState(screen, 'Battery_Switch'))[icon][3], set);
  // Back to just before the click: the switch as it was.
  await post(instructor, '/api/control?action=jump&time=19.9');
  await instructor.waitForFunction(() => document.getElementById('clock').textContent === 't = 19.9 s');
  await waitForGauge(screen, 'Battery_Switch', (s, b) => s[icon][3] === b, before);
  await post(instructor, '/api/control?action=play');
});
