// The layout editor (serve --edit) in Debian's chromium: a gauge dragged and
// resized with the mouse, nudged, added from the palette and deleted, undone
// and redone, and the panel.cfg saved with only the edited lines changed.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { here, startServer, stopServer, launch, openPage } from './helpers.mjs';

const fixture = path.join(here, '../data/panels/editor.cfg');
const original = fs.readFileSync(fixture);
let server, base, browser, page, file;

before(async () => {
  file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'korvan-edit-')), 'panel.cfg');
  fs.copyFileSync(fixture, file);
  ({ server, base } = await startServer(['--edit', '--panel', file]));
  browser = await launch();
  page = await openPage(browser, base + 'edit.html');
  await page.selectOption('#zoom', '1');
  await page.fill('#grid', '10');
});

after(async () => {
  if (page && process.env.KORVAN_SHOT) await page.screenshot({ path: process.env.KORVAN_SHOT });
  if (browser) await browser.close();
  await stopServer(server);
  if (file) fs.rmSync(path.dirname(file), { recursive: true, force: true });
});

// The original file with some of its lines replaced (by their 1-based number).
function withLines(replaced) {
  const lines = original.toString('latin1').split('\r\n');
  for (const [n, text] of Object.entries(replaced)) lines[Number(n) - 1] = text;
  return Buffer.from(lines.filter(l => l !== null).join('\r\n'), 'latin1');
}

const piece = line => page.locator(`.gauge-piece[data-line="${line}"]`);

async function box(line) { return piece(line).boundingBox(); }

async function saved() {
  await page.click('#save');
  await page.waitForFunction(() => document.getElementById('dirty').textContent === '(saved)');
  return fs.readFileSync(file);
}

async function dragBy(from, dx, dy) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 5; ++i) await page.mouse.move(from.x + dx * i / 5, from.y + dy * i / 5);
  await page.mouse.up();
}

test('a gauge dragged and resized is saved on its own line, the rest byte for byte', async () => {
  const start = await box(12);
  await dragBy({ x: start.x + start.width / 2, y: start.y + start.height / 2 }, 50, 30);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('70, 50,'));
  const moved = await box(12);
  // The corner handle: the aspect stays.
  await dragBy({ x: moved.x + moved.width + 2, y: moved.y + moved.height + 2 }, 50, 10);
  await page.waitForFunction(() => document.getElementById('status').textContent === '70, 50, 150 x 150');
  assert.equal(Math.round((await box(12)).width), 150);
  const bytes = await saved();
  assert.deepEqual(bytes, withLines({ 12: 'gauge00=Korvan_Instr!Airspeed, 70, 50, 150, 150 // airspeed' }));
});

test('arrow keys nudge, the palette adds, Delete removes, and undo and redo step through them', async () => {
  await piece(15).click();
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Shift+ArrowDown');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('401, 30,'));
  await page.selectOption('#palette', 'Clock');
  await page.click('#add');
  await page.waitForSelector('.gauge-piece[data-name="Clock"]');
  assert.equal(await page.locator('.gauge-piece[data-name="Clock"]').count(), 1);
  await page.keyboard.press('Delete');  // the added gauge is selected
  await page.waitForFunction(() => !document.querySelector('.gauge-piece[data-name="Clock"]'));
  await page.keyboard.press('Control+z');
  await page.waitForSelector('.gauge-piece[data-name="Clock"]');
  await page.keyboard.press('Control+z');  // the add undone
  await page.waitForFunction(() => !document.querySelector('.gauge-piece[data-name="Clock"]'));
  await page.keyboard.press('Control+y');
  await page.waitForSelector('.gauge-piece[data-name="Clock"]');
  const bytes = (await saved()).toString('latin1');
  assert.match(bytes, /\r\ngauge03=Korvan_Instr!Torque,   401, 30, 100, 100, 2\r\ngauge04=Korvan_Instr!Clock, 10, 10, 100\r\n\r\n\[Window01\]/);
  assert.ok(bytes.includes('Window00=Main Panel \xe9t\xe9\r\n'), 'the Windows-1252 title stays');
  assert.ok(bytes.includes('gauge01=Other_Module!Yoke,     400, 250, 120, 120 ; not ours\r\n'));
});

test('the parameter text and the window titles are edited, and a window added', async () => {
  await piece(15).click();
  await page.fill('#parameters', '3 // left engine');
  await page.click('#apply-parameters');
  await page.waitForFunction(() => document.getElementById('dirty').textContent === '(not saved)');
  await page.fill('#window-title', 'Front Panel');
  await page.click('#rename');
  await page.waitForFunction(() => [...document.querySelectorAll('#window option')].some(o => o.textContent.startsWith('Front Panel')));
  await page.fill('#window-title', 'Overhead');
  await page.fill('#new-w', '500');
  await page.fill('#new-h', '200');
  await page.click('#add-window');
  await page.waitForFunction(() => document.getElementById('window').value === 'Window02');
  const bytes = (await saved()).toString('latin1');
  assert.ok(bytes.includes('gauge03=Korvan_Instr!Torque,   401, 30, 100, 100, 3 // left engine\r\n'), bytes);
  assert.ok(bytes.includes('Window00=Front Panel\r\nWindow01=Radios\r\nWindow02=Overhead\r\n'), bytes);
  assert.ok(bytes.endsWith('VIEW_FORWARD_DIR=10.000, 0.000, 0.000\r\n\r\n[Window02]\r\nsize_mm=500,200\r\nvisible=1\r\nident=1002\r\n'));
});

test('the editor saves only to its own file and refuses edits it cannot make', async () => {
  const r = await page.evaluate(async () => {
    const post = async q => {
      const response = await fetch('/api/edit/' + q, { method: 'POST', headers: { 'X-Korvan-Page': '1' } });
      return { status: response.status, body: await response.json() };
    };
    return [await post('place?line=1&x=0&y=0&w=0&h=0'), await post('add?window=Window00&gauge=Nope&x=0&y=0'),
            await post('save?file=/tmp/elsewhere.cfg'), await post('place?line=12&x=abc&y=0&w=0&h=0')];
  });
  assert.equal(r[0].status, 400);
  assert.equal(r[0].body.error, 'line 1 places no gauge');
  assert.match(r[1].body.error, /no gauge named "Nope"/);
  assert.equal(r[2].status, 200);
  assert.equal(r[2].body.file, file);
  assert.ok(!fs.existsSync('/tmp/elsewhere.cfg'));
  assert.equal(r[3].status, 400);
});
