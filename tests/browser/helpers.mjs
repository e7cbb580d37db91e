// Shared by the browser tests: a panelhost serve of its own per test file,
// Debian's chromium, and the page's state read the way the page reads it.
import { spawn, execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
export const panelhost = process.env.PANELHOST || path.join(root, 'build/native/panelhost');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch {}
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// Starts `panelhost serve` and resolves with its address and what it printed.
export function startServer(extra = [], { port = '0', address } = {}) {
  const args = ['serve', '--port', port, '--scenario', path.join(here, 'quiet_scenario.txt'), ...extra];
  if (address) args.push('--address', address);
  const server = spawn(panelhost, args, { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', d => {
      out += d;
      const m = out.match(/serving the panel on (http:\/\/[^/]+\/)/);
      if (m && (!address || /read-only viewers/.test(out))) resolve({ server, base: m[1], out });
    });
    server.on('exit', code => reject(new Error('panelhost serve exited with ' + code)));
    setTimeout(() => reject(new Error('panelhost serve did not start')), 20000);
  });
}

export async function stopServer(server) {
  if (!server || server.exitCode !== null) return;
  const gone = new Promise(resolve => server.once('exit', resolve));
  server.kill();
  await gone;
}

export function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
  });
}

export async function openPage(browser, url, options = {}) {
  const page = await browser.newPage(options);
  await page.goto(url);
  await page.waitForSelector('body[data-ready="1"]', { timeout: 20000 });
  return page;
}

// The page's own description of the panel, and one gauge's entry in it.
export async function gaugeInfo(page, name) {
  return page.evaluate(async n => {
    const panel = await (await fetch('/api/panel')).json();
    return panel.gauges.find(g => g.name === n);
  }, name);
}

// A gauge's displayed state as the stream sends it: by element, the entry
// [gauge, element, flags, values...].
export async function gaugeState(page, name) {
  return page.evaluate(async n => {
    const panel = await (await fetch('/api/panel')).json();
    const id = panel.gauges.find(g => g.name === n).id;
    const state = await (await fetch('/api/state')).json();
    const out = [];
    for (const e of state.g) if (e[0] === id) out[e[1]] = e;
    return out;
  }, name);
}

export async function post(page, path) {
  return page.evaluate(async p => {
    const r = await fetch(p, { method: 'POST', headers: { 'X-Korvan-Page': '1' } });
    return { status: r.status, body: await r.json() };
  }, path);
}

// The centre of a gauge pixel, in page coordinates.
export async function pagePoint(page, gauge, x, y) {
  const info = await gaugeInfo(page, gauge);
  const element = page.locator(`.gauge[data-gauge="${gauge}"]`).first();
  await element.scrollIntoViewIfNeeded();
  const box = await element.boundingBox();
  return { x: box.x + (x + 0.5) * box.width / info.pixel_w, y: box.y + (y + 0.5) * box.height / info.pixel_h };
}

// Waits until fn(state of the gauge) holds.
export async function waitForGauge(page, name, predicate, arg) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const s = await gaugeState(page, name);
    if (predicate(s, arg)) return s;
    if (Date.now() > deadline) throw new Error(`${name}: the state did not come: ${JSON.stringify(s)}`);
    await new Promise(r => setTimeout(r, 50));
  }
}
