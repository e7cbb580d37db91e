// The panel page: draws the panel windows from the host's displayed state,
// sends clicks and drags to the gauges' mouse areas, shows tooltips, plays
// the module's click sounds and drives the scenario.
'use strict';

const cursors = { 1: 'n-resize', 2: 's-resize', 3: 'w-resize', 4: 'e-resize', 5: 'pointer' };
const LEFT = 0x20000000, RIGHT = 0x80000000, DRAG = 0x00800000;
const UNIT = 1.0;  // screen pixels per panel design unit

let panel = null;
let gauges = [];       // {info, element, canvas, img, last}
let windows = [];      // section -> element
let state = null;
let dragging = null;
const playedSounds = new Set();

async function api(path, params, method = 'GET') {
  const query = params ? '?' + new URLSearchParams(params).toString() : '';
  const response = await fetch(path + query, { method });
  const body = await response.json();
  if (!response.ok) throw new Error(body.error || response.statusText);
  return body;
}

function message(text) { document.getElementById('message').textContent = text || ''; }

function gaugeHeight(info) {
  if (info.h > 0) return info.h;
  if (info.w > 0) return info.w * info.pixel_h / info.pixel_w;
  return info.pixel_h;
}

function gaugeWidth(info) { return info.w > 0 ? info.w : info.pixel_w; }

// The gauge pixel under a mouse event.
function gaugePoint(g, event) {
  const box = g.element.getBoundingClientRect();
  return {
    x: Math.floor((event.clientX - box.left) * g.info.pixel_w / box.width),
    y: Math.floor((event.clientY - box.top) * g.info.pixel_h / box.height),
  };
}

function areaAt(g, p, flag) {
  return g.info.areas.find(a => (a.flags & flag) &&
    (a.w === 0 && a.h === 0 || (p.x >= a.x && p.y >= a.y && p.x < a.x + a.w && p.y < a.y + a.h)));
}

function build() {
  const root = document.getElementById('panel');
  root.textContent = '';
  windows = {};
  for (const w of panel.windows) {
    const section = document.createElement('section');
    section.className = 'window';
    section.dataset.section = w.section;
    const title = document.createElement('h2');
    title.textContent = w.title || w.section;
    const surface = document.createElement('div');
    surface.className = 'surface';
    section.append(title, surface);
    root.append(section);
    windows[w.section] = { section, surface, width: 0, height: 0 };
  }
  gauges = panel.gauges.map(info => {
    const element = document.createElement('div');
    element.className = 'gauge';
    element.dataset.gauge = info.name;
    element.dataset.id = info.id;
    const w = gaugeWidth(info) * UNIT, h = gaugeHeight(info) * UNIT;
    Object.assign(element.style, { left: info.x * UNIT + 'px', top: info.y * UNIT + 'px', width: w + 'px', height: h + 'px' });
    const canvas = document.createElement('canvas');
    canvas.width = info.pixel_w;
    canvas.height = info.pixel_h;
    element.append(canvas);
    const win = windows[info.window];
    if (win) {
      win.surface.append(element);
      win.width = Math.max(win.width, info.x * UNIT + w);
      win.height = Math.max(win.height, info.y * UNIT + h);
    }
    const g = { info, element, canvas, img: null, last: '' };
    attachMouse(g);
    return g;
  });
  for (const win of Object.values(windows)) {
    win.surface.style.width = Math.max(win.width, 120) + 'px';
    win.surface.style.height = Math.max(win.height, 40) + 'px';
  }
}

function attachMouse(g) {
  const tooltip = document.getElementById('tooltip');
  let pending = null;
  g.element.addEventListener('mousemove', event => {
    const p = gaugePoint(g, event);
    const area = areaAt(g, p, LEFT | RIGHT | DRAG);
    g.element.style.cursor = area ? (cursors[area.cursor] || 'default') : 'default';
    if (dragging === g && areaAt(g, p, DRAG)) click(g, p, 'drag');
    clearTimeout(pending);
    pending = setTimeout(async () => {
      try {
        const t = await api('/api/tooltip', { gauge: g.info.id, x: p.x, y: p.y });
        tooltip.textContent = t.text;
        tooltip.hidden = !t.text;
        tooltip.style.left = event.clientX + 14 + 'px';
        tooltip.style.top = event.clientY + 14 + 'px';
      } catch (e) { message(e.message); }
    }, 60);
  });
  g.element.addEventListener('mouseleave', () => { clearTimeout(pending); tooltip.hidden = true; dragging = null; });
  g.element.addEventListener('contextmenu', event => event.preventDefault());
  g.element.addEventListener('mousedown', event => {
    event.preventDefault();
    const p = gaugePoint(g, event);
    if (event.button === 0) { click(g, p, 'left'); dragging = g; }
    if (event.button === 2) click(g, p, 'right');
  });
  g.element.addEventListener('mouseup', () => { dragging = null; });
}

async function click(g, p, button) {
  try {
    await api('/api/click', { gauge: g.info.id, x: p.x, y: p.y, button }, 'POST');
    message('');
    await refresh();
  } catch (e) { message(e.message); }
}

// A preview drawn from the displayed state, when the host renders no images.
function draw(g, elements) {
  const c = g.canvas.getContext('2d');
  const w = g.canvas.width, h = g.canvas.height;
  c.fillStyle = '#101114';
  c.fillRect(0, 0, w, h);
  c.strokeStyle = '#555';
  c.strokeRect(0.5, 0.5, w - 1, h - 1);
  c.font = Math.max(10, Math.round(h / 12)) + 'px sans-serif';
  c.fillStyle = '#999';
  c.fillText(g.info.name, 4, Math.max(12, h / 10));
  for (const e of elements) {
    if (e.hidden) continue;
    if (e.kind === 1) {  // needle
      const r = Math.min(w, h) * 0.35, a = (e.angle || 0) * Math.PI / 180;
      c.strokeStyle = '#fff';
      c.lineWidth = Math.max(2, w / 80);
      c.beginPath();
      c.moveTo(e.x, e.y);
      c.lineTo(e.x + r * Math.sin(a), e.y - r * Math.cos(a));
      c.stroke();
    } else if (e.kind === 4 && e.image >= 0) {  // icon
      c.fillStyle = '#e0a030';
      c.fillText('[' + e.image + ']', e.x + 2, e.y + 14);
    } else if (e.kind === 2) {  // text
      c.fillStyle = '#ff3030';
      c.fillText(e.text, e.x + 2, e.y + 16);
    }
  }
}

// The host's own drawing of the gauge where it draws one, else the preview.
// A new picture is asked for only when the state changed and the last one came.
function show(g, elements) {
  const key = JSON.stringify(elements);
  if (key === g.last) return;
  if (!panel.images) {
    g.last = key;
    draw(g, elements);
    return;
  }
  if (g.loading) return;
  g.last = key;
  if (!g.img) {
    g.img = new Image();
    g.img.hidden = true;
    g.img.onload = () => { g.loading = false; g.img.hidden = false; g.canvas.hidden = true; };
    g.img.onerror = () => { g.loading = false; g.last = ''; };
    g.element.append(g.img);
    draw(g, elements);
  }
  g.loading = true;
  g.img.src = '/api/gauge/' + g.info.id + '.bmp?frame=' + state.frame;
}

function playSounds(sounds) {
  for (const s of sounds || []) {
    if (playedSounds.has(s.seq)) continue;
    playedSounds.add(s.seq);
    new Audio('/api/sound/' + s.buffer + '.wav').play().catch(() => {});
    document.body.dataset.lastSound = s.gauge;
  }
}

async function refresh() {
  try {
    state = await api('/api/state');
  } catch (e) { message(e.message); return; }
  document.getElementById('clock').textContent = 't = ' + state.time.toFixed(1) + ' s';
  document.getElementById('play').textContent = state.running ? 'Pause' : 'Play';
  if (state.error) message(state.error);
  panel.windows.forEach((w, i) => { windows[w.section].section.hidden = !state.visible[i]; });
  gauges.forEach((g, i) => show(g, state.gauges[i]));
  playSounds(state.sounds);
  const list = document.getElementById('event-list');
  list.textContent = '';
  for (const k of state.events.slice().reverse()) {
    const item = document.createElement('li');
    item.textContent = `t=${k.t.toFixed(2)} 0x${k.event.toString(16).toUpperCase()} value ${k.value} ${k.gauge}`;
    list.append(item);
  }
}

async function control(params) {
  try {
    await api('/api/control', params, 'POST');
    message('');
    await refresh();
  } catch (e) { message(e.message); }
}

async function main() {
  panel = await api('/api/panel');
  build();
  document.getElementById('play').onclick = () => control({ action: state && state.running ? 'pause' : 'play' });
  document.getElementById('speed').onchange = e => control({ action: 'speed', value: e.target.value });
  document.getElementById('jump').onclick = () => control({ action: 'jump', time: document.getElementById('jump-time').value });
  document.getElementById('set').onclick = () => control({ action: 'set', var: document.getElementById('var-id').value,
                                                          value: document.getElementById('var-value').value });
  document.getElementById('fail').onclick = () => control({ action: 'fail', id: document.getElementById('fail-id').value });
  document.getElementById('repair').onclick = () => control({ action: 'repair', id: document.getElementById('fail-id').value });
  await refresh();
  setInterval(refresh, 100);
  document.body.dataset.ready = '1';
}

main().catch(e => message(e.message));
