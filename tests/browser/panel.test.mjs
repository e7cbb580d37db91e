// The instructor's page in Debian's chromium: every gauge drawn by the page,
// a live tooltip, a click on a knob, the scenario's controls, window
// buttons, a switch with its sound, the power lever dragged past its gauge,
// and a server that rejects what it cannot use.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, stopServer, launch, openPage, gaugeInfo, gaugeState, pagePoint, post, waitForGauge } from './helpers.mjs';

let server, base, browser, page;

before(async () => {
  ({ server, base } = await startServer());
  browser = await launch();
  page = await openPage(browser, base);
});

after(async () => {
  if (browser) await browser.close();
  await stopServer(server);
});

test('the page draws every window and gauge of the panel from the bitmaps', async () => {
  const panel = await page.evaluate(async () => (await fetch('/api/panel')).json());
  assert.equal(await page.locator('.gauge').count(), panel.gauges.length);
  assert.ok(await page.locator('.gauge[data-gauge="Altimeter"]').isVisible());
  // The airspeed dial's canvas holds the dial: mostly dark with light marks.
  const lit = await page.locator('.gauge[data-gauge="Airspeed"] canvas').evaluate(c => {
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let light = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] > 180 && d[i + 1] > 180) ++light;
    return light / (d.length / 4);
  });
  assert.ok(lit > 0.005 && lit < 0.5, `light pixels ${lit}`);
});

test('the bitmaps come once, compressed and cached by content', async () => {
  const r = await page.evaluate(async () => {
    const index = await fetch('/api/bitmap-index');
    const tag = index.headers.get('ETag');
    const bundle = await fetch('/api/bitmaps?v=' + encodeURIComponent(tag));
    const again = await fetch('/api/bitmaps', { headers: { 'If-None-Match': tag } });
    const bytes = new Uint8Array(await bundle.arrayBuffer());
    return { cache: bundle.headers.get('Cache-Control'), size: bytes.length, png: bytes[1] === 0x50 && bytes[2] === 0x4e,
             notModified: again.status };
  });
  assert.match(r.cache, /immutable/);
  assert.ok(r.png, 'PNG');
  assert.ok(r.size < 3e6, `${r.size} bytes`);
  assert.equal(r.notModified, 304);
});

test('hovering a gauge shows its live tooltip', async () => {
  const p = await pagePoint(page, 'Airspeed', 150, 150);
  await page.mouse.move(p.x, p.y);
  await page.waitForFunction(() => !document.getElementById('tooltip').hidden);
  assert.match(await page.locator('#tooltip').textContent(), /^Indicated airspeed \d+ knots$/);
});

test('a click on the vertical speed knob turns the selected speed needle', async () => {
  const before = (await gaugeState(page, 'Vertical_Speed'))[2][3];
  const p = await pagePoint(page, 'Vertical_Speed', 260, 260);
  await page.mouse.move(p.x, p.y);
  assert.equal(await page.locator('.gauge[data-gauge="Vertical_Speed"]').evaluate(e => e.style.cursor), 'n-resize');
  await page.mouse.down();
  await page.mouse.up();
  await waitForGauge(page, 'Vertical_Speed', (s, b) => s[2][3] !== b, before);
  await page.waitForFunction(() => [...document.querySelectorAll('#event-list li')]
    .some(e => /0x10166 value 0 Vertical_Speed/.test(e.textContent)));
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
  const p = await pagePoint(page, 'Airspeed', 150, 150);
  await page.mouse.move(p.x + 1, p.y);
  await page.waitForFunction(() => document.getElementById('tooltip').textContent === 'Indicated airspeed 120 knots');
  await page.click('#play');
});

test('the server rejects what it cannot use and serves nothing outside its assets', async () => {
  const results = await page.evaluate(async () => {
    const status = async (url, method = 'GET', headers = { 'X-Korvan-Page': '1' }) =>
      (await fetch(url, { method, headers })).status;
    return {
      gauge: await status('/api/click?gauge=9999&x=1&y=1', 'POST'),
      coordinate: await status('/api/click?gauge=0&x=abc&y=1', 'POST'),
      action: await status('/api/control?action=fly', 'POST'),
      variable: await status('/api/control?action=set&var=-3&value=1', 'POST'),
      foreign: await status('/api/control?action=pause', 'POST', {}),
      window: await status('/api/stream?windows=Nowhere'),
      outside: await status('/../../etc/passwd'),
      source: await status('/panelhost/serve.cpp'),
      font: await status('/fonts/../../etc/passwd'),
    };
  });
  assert.deepEqual(results, { gauge: 400, coordinate: 400, action: 400, variable: 400, foreign: 403, window: 400,
                              outside: 404, source: 404, font: 404 });
  const r = await post(page, '/api/click?gauge=9999&x=1&y=1');
  assert.equal(r.body.error, 'unknown gauge 9999');
});

test('a window button toggles its panel window, and the others keep their places', async () => {
  const radios = page.locator('section.window[data-section="Window03"]');
  const others = async () => page.locator('section.window').evaluateAll(s => s.map(e => {
    const b = e.getBoundingClientRect();
    return [e.dataset.section, Math.round(b.x + scrollX), Math.round(b.y + scrollY)];
  }));
  const places = await others();
  const wasClosed = await radios.evaluate(e => e.classList.contains('closed'));
  const toggle = async () => {
    const p = await pagePoint(page, 'Radios_Toggle', 9, 9);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await page.mouse.up();
  };
  await toggle();
  await page.waitForFunction(c => document.querySelector('section.window[data-section="Window03"]')
    .classList.contains('closed') === !c, wasClosed);
  assert.deepEqual(await others(), places);
  await toggle();
  await page.waitForFunction(c => document.querySelector('section.window[data-section="Window03"]')
    .classList.contains('closed') === c, wasClosed);
});

test('a click on the battery switch changes its image and plays its click on this page', async () => {
  const info = await gaugeInfo(page, 'Battery_Switch');
  const iconIndex = info.elements.findIndex(e => e.kind === 4);
  const before = (await gaugeState(page, 'Battery_Switch'))[iconIndex][3];
  const p = await pagePoint(page, 'Battery_Switch', 20, 40);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await page.mouse.up();
  await waitForGauge(page, 'Battery_Switch', (s, b) => s[iconIndex][3] !== b, before);
  await page.waitForFunction(() => document.body.dataset.lastSound === 'Battery_Switch');
});

test('dragging the left power lever past its gauge takes it to full power', async () => {
  // The lever area is (0, 69, 42, 228) in the quadrant's pixels; the drag
  // goes on above the gauge, and the lever stops at its end.
  const bottom = await pagePoint(page, 'Throttle_Quadrant', 20, 280);
  const top = await pagePoint(page, 'Throttle_Quadrant', 20, -120);
  await page.mouse.move(bottom.x, bottom.y);
  await page.mouse.down();
  await page.mouse.move(top.x, top.y, { steps: 12 });
  await page.mouse.up();
  await page.waitForFunction(async () => {
    const state = await (await fetch('/api/state?events=1')).json();
    return state.ev.some(k => k.event === 0x1011C && k.gauge === 'Throttle_Quadrant' && k.value >= 16383);
  });
});
