// The browser page and the server under load: 1, 5 and 10 pages of the
// instructor's view (every window shown), each in a browser of its own as
// separate screens are (--one-browser: all in one), on the Release build's
// `panelhost serve` flying
// the default scenario's climb. Measures per page the animation frames and
// gauge draws per second, the milliseconds of drawing per frame, stream
// messages and bytes per second; the server's CPU; the time a page opened
// mid-flight takes to be complete; and click-to-pixel latency.
//
//   scripts/bench-web [--seconds S] [--pages 1,5,10] [--one-browser]
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'tests/browser/package.json'));
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
const option = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };
const seconds = Number(option('--seconds', '10'));
const pageCounts = option('--pages', '1,5,10').split(',').map(Number);
const oneBrowser = args.includes('--one-browser');
const panelhost = process.env.PANELHOST || path.join(root, 'build/bench/panelhost');

const clockTicks = Number(execFileSync('getconf', ['CLK_TCK']).toString());
function cpuSeconds(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / clockTicks;  // utime + stime
}

function startServer() {
  const server = spawn(panelhost, ['serve', '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', d => {
      out += d;
      const m = out.match(/serving the panel on (http:\/\/[^/]+\/)/);
      if (m) resolve({ server, base: m[1] });
    });
    server.on('exit', code => reject(new Error('panelhost serve exited with ' + code)));
  });
}

async function post(base, p) {
  const r = await fetch(base + p.replace(/^\//, ''), { method: 'POST', headers: { 'X-Korvan-Page': '1' } });
  return r.json();
}

const median = v => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const f = (v, d = 1) => Number(v).toFixed(d);

function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
           '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
           '--disable-backgrounding-occluded-windows'],
  });
}

async function openScreens(shared, base, n) {
  const pages = [];
  for (let i = 0; i < n; ++i) {
    const browser = shared || await launch();
    const context = await browser.newContext({ viewport: { width: 1600, height: 2600 } });
    const page = await context.newPage();
    page.on('crash', () => console.error('page crashed'));
    page.on('pageerror', e => console.error('page error:', e.message));
    await page.goto(base);
    await page.waitForSelector('body[data-ready="1"]', { timeout: 60000 });
    // From the page's navigation to every gauge drawn from the first state.
    const ready = await page.evaluate(() => performance.getEntriesByName('korvan-ready')[0].startTime);
    pages.push({ page, context, browser: shared ? null : browser, ready: Math.round(ready) });
  }
  return pages;
}

async function sample(pages) {
  return Promise.all(pages.map(({ page }) => page.evaluate(() => ({ ...window.korvanStats, now: performance.now() }))));
}

// A click on the vertical speed indicator's knob, from the press to the
// first animation frame whose picture of the gauge differs (its selected
// speed bug starting to move).
async function clickToPixel(page) {
  const name = 'Vertical_Speed';
  const info = await page.evaluate(async n => (await (await fetch('/api/panel')).json()).gauges.find(g => g.name === n), name);
  const element = page.locator(`.gauge[data-gauge="${name}"]`);
  await element.scrollIntoViewIfNeeded();
  const box = await element.boundingBox();
  const results = [];
  for (let i = 0; i < 10; ++i) {
    // The upper half and the lower half in turn: the bug goes up and back.
    const gy = i % 2 ? 280 : 240;
    const x = box.x + 260.5 * box.width / info.pixel_w, y = box.y + (gy + 0.5) * box.height / info.pixel_h;
    const waiting = page.evaluate(n => new Promise(resolve => {
      const canvas = document.querySelector(`.gauge[data-gauge="${n}"] canvas`);
      const sum = () => { const d = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
                          let s = 0; for (let k = 0; k < d.length; k += 3) s += d[k] * (k % 7 + 1); return s; };
      let pressed = 0, before = 0;
      addEventListener('pointerdown', e => { pressed = e.timeStamp; before = sum(); }, { once: true, capture: true });
      const look = () => {
        if (pressed && sum() !== before) return resolve(performance.now() - pressed);
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
      window.korvanArmed = true;
    }), name);
    await page.waitForFunction(() => window.korvanArmed);
    await page.evaluate(() => { window.korvanArmed = false; });
    await page.mouse.click(x, y);
    results.push(await Promise.race([waiting, new Promise(r => setTimeout(() => r(NaN), 3000))]));
    await page.waitForTimeout(300);
  }
  return results.filter(Number.isFinite);
}

async function main() {
  const shared = oneBrowser ? await launch() : null;
  const rows = [];
  let latency = null;
  for (const n of pageCounts) {
    const { server, base } = await startServer();
    // In the climb, every window shown.
    const panel = await (await fetch(base + 'api/panel')).json();
    await fetch(base + 'api/bitmap-index');  // the bitmaps' sheet is made while the server starts
    await post(base, '/api/control?action=jump&time=60');
    while ((await (await fetch(base + 'api/state')).json()).sim.jump !== null) await new Promise(r => setTimeout(r, 50));
    for (const w of panel.windows) await post(base, `/api/control?action=window&section=${w.section}&open=1`);
    const pages = await openScreens(shared, base, n);
    await new Promise(r => setTimeout(r, 2000));
    const cpu0 = cpuSeconds(server.pid), t0 = Date.now();
    const s0 = await sample(pages);
    await new Promise(r => setTimeout(r, seconds * 1000));
    const s1 = await sample(pages);
    const cpu = (cpuSeconds(server.pid) - cpu0) / ((Date.now() - t0) / 1000);
    const per = s1.map((b, i) => {
      const a = s0[i], dt = (b.now - a.now) / 1000;
      return { fps: (b.frames - a.frames) / dt, draws: (b.draws - a.draws) / dt, messages: (b.messages - a.messages) / dt,
               bytes: (b.bytes - a.bytes) / dt, work: (b.work - a.work) / Math.max(1, b.frames - a.frames), longest: b.longest };
    });
    if (n === pageCounts[0]) latency = await clickToPixel(pages[0].page);
    rows.push({ n, cpu, per, ready: pages.map(p => p.ready) });
    for (const p of pages) await (p.browser ? p.browser.close() : p.context.close());
    server.kill();
    await new Promise(r => server.once('exit', r));
  }
  if (shared) await shared.close();

  console.log(`${os.cpus().length} cores, load average ${os.loadavg().map(l => l.toFixed(1)).join(' ')} ` +
              `(the machine's other work), ${oneBrowser ? 'one browser' : 'a browser per page'}\n`);
  console.log(`| pages | server CPU (% of a core) | frames/s per page (min) | gauges drawn/s per page | drawing ms per frame (mean / longest) | messages/s per page | KB/s per page (max) | page complete, ms (median / max) |`);
  console.log(`|---|---|---|---|---|---|---|---|`);
  for (const r of rows) {
    const min = k => Math.min(...r.per.map(p => p[k])), max = k => Math.max(...r.per.map(p => p[k]));
    const mean = k => r.per.reduce((a, p) => a + p[k], 0) / r.per.length;
    console.log(`| ${r.n} | ${f(r.cpu * 100)} | ${f(min('fps'))} | ${f(mean('draws'), 0)} | ${f(mean('work'), 2)} / ${f(max('longest'))} | ` +
                `${f(mean('messages'))} | ${f(max('bytes') / 1024, 2)} | ${median(r.ready)} / ${Math.max(...r.ready)} |`);
  }
  console.log(`\nclick to pixel (vertical speed knob, ${latency.length} of 10 clicks seen, one page): ` +
              `median ${f(median(latency))} ms, longest ${f(Math.max(...latency))} ms`);
}

main().catch(e => { console.error(e); process.exit(1); });
