// The panel page in Debian's chromium: load it, hover a tooltip, click a
// knob and see the gauge follow, drive the scenario, and check that the
// server rejects what it cannot use.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const panelhost = process.env.PANELHOST || path.join(root, 'build/native/panelhost');

let server, base, browser, page;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch {}
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

before(async () => {
  server = spawn(panelhost, ['serve', '--port', '0', '--scenario', path.join(here, 'quiet_scenario.txt')],
                 { stdio: ['ignore', 'pipe', 'inherit'] });
  base = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', d => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve(m[0]);
    });
    server.on('exit', code => reject(new Error('panelhost serve exited with ' + code)));
    setTimeout(() => reject(new Error('panelhost serve did not start')), 15000);
  });
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  page = await browser.newPage();
  await page.goto(base);
  await page.waitForSelector('body[data-ready="1"]');
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

// The centre of a gauge pixel, in page coordinates.
async function pagePoint(gauge, x, y) {
  const info = await page.evaluate(async name => {
    const panel = await (await fetch('/api/panel')).json();
    return panel.gauges.find(g => g.name === name);
  }, gauge);
  const element = page.locator(`.gauge[data-gauge="${gauge}"]`).first();
  await element.scrollIntoViewIfNeeded();
  const box = await element.boundingBox();
  return { x: box.x + (x + 0.5) * box.width / info.pixel_w, y: box.y + (y + 0.5) * box.height / info.pixel_h };
}

async function gaugeState(gauge) {
  return page.evaluate(async name => {
    const panel = await (await fetch('/api/panel')).json();
    const state = await (await fetch('/api/state')).json();
    return state.gauges[panel.gauges.find(g => g.name === name).id];
  }, gauge);
}

test('the page shows every window and gauge of the panel', async () => {
  const count = await page.locator('.gauge').count();
  const panel = await page.evaluate(async () => (await fetch('/api/panel')).json());
  assert.equal(count, panel.gauges.length);
  assert.ok(await page.locator('.gauge[data-gauge="Altimeter"]').isVisible());
});

test('hovering a gauge shows its live tooltip', async () => {
  const p = await pagePoint('Airspeed', 150, 150);
  await page.mouse.move(p.x, p.y);
  await page.waitForFunction(() => !document.getElementById('tooltip').hidden);
  assert.match(await page.locator('#tooltip').textContent(), /^Indicated airspeed \d+ knots$/);
});

test('a click on the vertical speed knob turns the selected speed needle', async () => {
  const before = (await gaugeState('Vertical_Speed'))[2].value;
  const p = await pagePoint('Vertical_Speed', 260, 260);
  await page.mouse.move(p.x, p.y);
  assert.equal(await page.locator('.gauge[data-gauge="Vertical_Speed"]').evaluate(e => e.style.cursor), 'n-resize');
  await page.mouse.down();
  await page.mouse.up();
  await page.waitForFunction(async b => {
    const panel = await (await fetch('/api/panel')).json();
    const state = await (await fetch('/api/state')).json();
    return state.gauges[panel.gauges.find(g => g.name === 'Vertical_Speed').id][2].value === b + 100;
  }, before);
  const events = await page.locator('#event-list li').allTextContents();
  assert.ok(events.some(e => /0x10166 value 0 Vertical_Speed/.test(e)), events.join('\n'));
});

test('the scenario controls pause, jump and set variables', async () => {
  await page.click('#play');
  await page.waitForFunction(() => document.getElementById('play').textContent === 'Play');
  await page.fill('#jump-time', '30');
  await page.click('#jump');
  await page.waitForFunction(() => document.getElementById('clock').textContent === 't = 30.0 s');
  await page.fill('#var-id', '61');
  await page.fill('#var-value', '120');
  await page.click('#set');
  const p = await pagePoint('Airspeed', 150, 150);
  await page.mouse.move(p.x + 1, p.y);
  await page.waitForFunction(() => document.getElementById('tooltip').textContent === 'Indicated airspeed 120 knots');
  await page.click('#play');
});

test('the server rejects what it cannot use and serves nothing outside its assets', async () => {
  const results = await page.evaluate(async () => {
    const status = async (url, method = 'GET') => (await fetch(url, { method })).status;
    return {
      gauge: await status('/api/click?gauge=9999&x=1&y=1', 'POST'),
      coordinate: await status('/api/click?gauge=0&x=abc&y=1', 'POST'),
      action: await status('/api/control?action=fly', 'POST'),
      variable: await status('/api/control?action=set&var=-3&value=1', 'POST'),
      outside: await status('/../../etc/passwd'),
      source: await status('/panelhost/serve.cpp'),
    };
  });
  assert.deepEqual(results, { gauge: 400, coordinate: 400, action: 400, variable: 400, outside: 404, source: 404 });
  const text = await page.evaluate(async () => (await (await fetch('/api/click?gauge=9999&x=1&y=1', { method: 'POST' })).json()).error);
  assert.equal(text, 'unknown gauge 9999');
});

test('a window button toggles its panel window', async () => {
  const radios = page.locator('section.window[data-section="Window03"]');
  const wasHidden = await radios.evaluate(e => e.hidden);
  const p = await pagePoint('Radios_Toggle', 9, 9);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await page.mouse.up();
  await page.waitForFunction(h => document.querySelector('section.window[data-section="Window03"]').hidden === !h,
                             wasHidden);
  // The windows reflow when one hides: find the button again.
  const q = await pagePoint('Radios_Toggle', 9, 9);
  await page.mouse.move(q.x, q.y);
  await page.mouse.down();
  await page.mouse.up();
  await page.waitForFunction(h => document.querySelector('section.window[data-section="Window03"]').hidden === h,
                             wasHidden);
});

test('a click on the battery switch changes its image and plays its click', async () => {
  const icon = s => s.find(e => e.kind === 4).image;
  const before = icon(await gaugeState('Battery_Switch'));
  const p = await pagePoint('Battery_Switch', 20, 40);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await page.mouse.up();
  await page.waitForFunction(async b => {
    const panel = await (await fetch('/api/panel')).json();
    const state = await (await fetch('/api/state')).json();
    const id = panel.gauges.find(g => g.name === 'Battery_Switch').id;
    return state.gauges[id].find(e => e.kind === 4).image !== b;
  }, before);
  await page.waitForFunction(() => document.body.dataset.lastSound === 'Battery_Switch');
});

test('dragging the left power lever moves it to the pointer', async () => {
  // The lever area is (0, 69, 42, 228) in the quadrant's pixels: near its top is nearly full power.
  const top = await pagePoint('Throttle_Quadrant', 20, 80);
  const bottom = await pagePoint('Throttle_Quadrant', 20, 280);
  await page.mouse.move(bottom.x, bottom.y);
  await page.mouse.down();
  await page.mouse.move(top.x, top.y, { steps: 8 });
  await page.mouse.up();
  await page.waitForFunction(async () => {
    const state = await (await fetch('/api/state')).json();
    return state.events.some(k => k.event === 0x1011C && k.gauge === 'Throttle_Quadrant' && k.value > 14000);
  });
  const lever = await page.evaluate(async () => {
    const res = await fetch('/api/control?action=pause', { method: 'POST' });
    return (await res.json()).time >= 0;
  });
  assert.ok(lever);
  await page.evaluate(() => fetch('/api/control?action=play', { method: 'POST' }));
});
