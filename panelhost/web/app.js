// The panel page. Three views of one simulation:
//   /                      the instructor's: every window, the scenario's controls, the key events;
//   /?window=SECTION       one panel window filling the screen (a tablet in the cockpit);
//   /?gauge=NAME[@N]       one gauge filling the screen.
// The server streams what changed (/api/stream); the page draws the gauges
// itself (draw.js) and moves needles and cards smoothly between the states.
// Clicks, drags, long presses and the wheel go to the gauges' click areas.
'use strict';

const D = window.korvanDraw;
const MOUSE_LEFT = 0x20000000, MOUSE_RIGHT = 0x80000000, MOUSE_DRAG = 0x00800000, MOUSE_STEP = 0x00200000;
const CURSOR_UP = 1, CURSOR_DOWN = 2, CURSOR_LEFT = 3, CURSOR_RIGHT = 4;
const cursors = { 1: 'n-resize', 2: 's-resize', 3: 'w-resize', 4: 'e-resize', 5: 'pointer' };

// Hand habits, in CSS pixels and milliseconds.
const FINGER = 22;            // a touch this near a click area reaches it (half a fingertip)
const LONG_PRESS = 550;       // a touch held this long is a right click
const TWO_FINGER_TAP = 250;   // a second finger this soon after the first: a right click
const SLOP = 10;              // a touch that moves less is still a tap
const TURN_STEP = 16;         // a drag along a knob this far turns it one step
const REPEAT_DELAY = 400, REPEAT_EVERY = 110;  // click-and-hold on a stepping knob
const RETRY_FIRST = 500, RETRY_MOST = 8000;    // reconnecting: the first wait, doubled up to this

const view = (() => {
  const q = new URLSearchParams(location.search);
  return { window: q.get('window'), gauge: q.get('gauge'), draw: q.get('draw') || 'page' };
})();

let panel = null;
let gauges = [];     // by id: {info, element, canvas, states, dirty, animating, shown}
let windows = [];    // by index: {info, section, surface, open}
let sim = { running: true, speed: 1, night: false, lights: false, rate: 18 };
let boot = null;
let time = 0;
// What the page did, for the benchmark (scripts/bench-web): animation frames, gauges drawn, the
// milliseconds of drawing, stream messages and their bytes.
const stats = { frames: 0, draws: 0, messages: 0, bytes: 0, lastChange: 0, connected: false };
window.korvanStats = stats;
window.korvanSim = () => sim;

async function api(path, params, method = 'GET') {
  const query = params ? '?' + new URLSearchParams(params).toString() : '';
  const response = await fetch(path + query, { method, headers: method === 'POST' ? { 'X-Korvan-Page': '1' } : {} });
  if (response.status === 401) {
    sessionStorage.setItem('korvan-after-pairing', location.search);
    location.replace('/pair');
    throw new Error('pair this screen first');
  }
  const body = await response.json();
  if (!response.ok) throw new Error(body.error || response.statusText);
  return body;
}

function message(text) {
  const m = document.getElementById('message');
  if (m) m.textContent = text || '';
}

// ---------------------------------------------------------------------------
// Building the page

// The part of a window its gauges cover, in design units: its design size,
// else the box of its gauges from the origin.
function windowExtent(w, section) {
  if (w.extent) return { w: w.extent[0], h: w.extent[1] };  // the renderer's window_extent()
  let width = 1, height = 1;
  for (const g of panel.gauges) {
    if (g.window !== section) continue;
    width = Math.max(width, g.x + g.w), height = Math.max(height, g.y + g.h);
  }
  if (w.size) return { w: w.size[0], h: w.size[1] };
  return { w: width, h: height };
}

function findGauge(spec) {
  const [name, n] = spec.split('@');
  if (/^\d+$/.test(spec)) return panel.gauges[Number(spec)];
  return panel.gauges.filter(g => g.name === name)[n ? Number(n) : 0];
}

function build() {
  const root = document.getElementById('panel');
  root.textContent = '';
  windows = [];
  gauges = [];
  const single = view.gauge ? findGauge(view.gauge) : null;
  if (view.gauge && !single) return message('the panel has no gauge ' + view.gauge);
  const onlyWindow = single ? single.window : view.window;
  if (onlyWindow && !panel.windows.some(w => w.section === onlyWindow))
    return message('the panel has no window ' + onlyWindow);
  document.body.classList.toggle('screen', Boolean(onlyWindow));
  for (const w of panel.windows) {
    const entry = { info: w, open: true, shown: !onlyWindow || w.section === onlyWindow };
    windows.push(entry);
    if (!entry.shown) continue;
    const section = document.createElement('section');
    section.className = 'window';
    section.dataset.section = w.section;
    const title = document.createElement('h2');
    title.textContent = w.title || w.section;
    // The instructor opens and closes a window by its title, for every screen.
    title.title = 'open or close this window on every screen';
    title.addEventListener('click', () =>
      control({ action: 'window', section: w.section, open: entry.open ? 0 : 1 }));
    const surface = document.createElement('div');
    surface.className = 'surface';
    section.append(title, surface);
    root.append(section);
    entry.section = section, entry.surface = surface;
    entry.extent = single ? { w: single.w, h: single.h } : windowExtent(w, w.section);
    entry.origin = single ? { x: single.x, y: single.y } : { x: 0, y: 0 };
    entry.single = Boolean(single);
  }
  for (const info of panel.gauges) {
    const win = windows.find(w => w.info.section === info.window);
    const g = { info, states: info.elements.map(() => null), dirty: true, animating: false, shown: false };
    gauges.push(g);
    if (!win || !win.shown || (single && info !== single)) continue;
    const element = document.createElement('div');
    element.className = 'gauge';
    element.dataset.gauge = info.name;
    element.dataset.id = info.id;
    const canvas = document.createElement('canvas');
    element.append(canvas);
    win.surface.append(element);
    g.element = element, g.canvas = canvas, g.window = win, g.shown = true;
  }
  for (const win of windows) if (win.surface) attachPointer(win);
  layout();
  buildScreenLinks();
}

// Places the windows and gauges: the instructor's view at one design unit
// per pixel, a screen's view scaled to fill the screen at the window's aspect.
function layout() {
  const dpr = window.devicePixelRatio || 1;
  for (const win of windows) {
    if (!win.surface) continue;
    let scale = 1;
    if (document.body.classList.contains('screen')) {
      scale = Math.min(innerWidth / win.extent.w, innerHeight / win.extent.h);
    }
    win.scale = scale;
    Object.assign(win.surface.style, { width: win.extent.w * scale + 'px', height: win.extent.h * scale + 'px' });
  }
  for (const g of gauges) {
    if (!g.shown) continue;
    const s = g.window.scale, o = g.window.origin;
    const w = g.info.w * s, h = g.info.h * s;
    Object.assign(g.element.style, { left: (g.info.x - o.x) * s + 'px', top: (g.info.y - o.y) * s + 'px',
                                     width: w + 'px', height: h + 'px' });
    // The canvas at the screen's own resolution, no finer than twice the bitmap's.
    g.canvas.width = Math.max(1, Math.round(Math.min(w * dpr, g.info.pixel_w * 2)));
    g.canvas.height = Math.max(1, Math.round(Math.min(h * dpr, g.info.pixel_h * 2)));
    g.dirty = true;
  }
}

function buildScreenLinks() {
  const list = document.getElementById('screens');
  if (!list) return;
  list.textContent = '';
  for (const w of panel.windows) {
    const a = document.createElement('a');
    a.href = '/?window=' + encodeURIComponent(w.section);
    a.target = '_blank';
    a.textContent = w.title || w.section;
    list.append(a);
  }
}

// ---------------------------------------------------------------------------
// State from the stream, and the motion between states

// An element's state: flags, the values drawn now (moving toward their
// targets), text; the motion runs from `from` to `to` over the frame's time.
function newState(kind) {
  return { kind, flags: 0, v: [0, 0, 0], from: [0, 0, 0], to: [0, 0, 0], t0: 0, dur: 0, text: '', h0: -1, h1: -1 };
}

// Values that turn (needle angles, sprite turns) take the short way round.
function turns(kind, k) { return (kind === D.ELEMENT_NEEDLE && k === 0) || (kind === D.ELEMENT_SPRITE && k === 2); }

function frameTime() { return Math.min(250, Math.max(16, 1000 / ((sim.rate || 18) * (sim.speed || 1)))); }

function apply(entry, now, smooth) {
  const [gid, eid, flags] = entry;
  const g = gauges[gid];
  if (!g) return;
  const info = g.info.elements[eid];
  if (!info) return;
  const s = g.states[eid] || (g.states[eid] = newState(info.kind));
  const first = !g.states[eid].seen;
  s.seen = true;
  s.flags = flags;
  if (info.kind === D.ELEMENT_TEXT_STRING) {
    [, , , s.text, s.h0, s.h1] = entry;
  } else {
    const units = D.VALUES[info.kind] || [];
    for (let k = 0; k < units.length; ++k) {
      let target = entry[3 + k] * units[k];
      const current = s.v[k];
      if (turns(info.kind, k) && !first) target += 360 * Math.round((current - target) / 360);
      // Icons change at once; a drum that rolls over jumps rather than run back.
      const jump = first || !smooth || info.kind === D.ELEMENT_ICON ||
        (info.kind === D.ELEMENT_MOVING_IMAGE && Math.abs(target - current) > 0.5);
      s.from[k] = jump ? target : current;
      s.to[k] = target;
      if (jump) s.v[k] = target;
    }
    s.t0 = now, s.dur = frameTime();
    g.animating = true;
  }
  g.dirty = true;
}

function advance(g, now) {
  let moving = false;
  for (const s of g.states) {
    if (!s || s.dur === 0) continue;
    const f = Math.min(1, (now - s.t0) / s.dur);
    for (let k = 0; k < 3; ++k) s.v[k] = s.from[k] + (s.to[k] - s.from[k]) * f;
    if (f < 1) moving = true;
    else s.dur = 0;
  }
  g.animating = moving;
}

// Messages that come before the page is built wait for it.
let waiting = [];

function onMessage(m) {
  if (waiting) { waiting.push(m); return; }
  const now = performance.now();
  if (m.boot && boot && m.boot !== boot) {
    // A new server: its panel may differ. Start again with it.
    location.reload();
    return;
  }
  if (m.boot) boot = m.boot;
  time = m.t;
  if (m.sim) {
    const nightChanged = m.sim.night !== sim.night || m.sim.lights !== sim.lights;
    sim = m.sim;
    if (nightChanged) for (const g of gauges) g.dirty = true;
    showSim();
  }
  if (m.vis) m.vis.forEach((v, i) => setOpen(i, v === 1));
  if (m.g) {
    for (const e of m.g) apply(e, now, true);
    stats.lastChange = now;
  }
  if (m.ev) showEvents(m.ev);
  const clock = document.getElementById('clock');
  if (clock) clock.textContent = 't = ' + time.toFixed(1) + ' s';
}

// A closed window keeps its place (the others do not move) and costs
// nothing: it is not drawn and the server sends nothing for it.
function setOpen(i, open) {
  const win = windows[i];
  if (!win) return;
  win.open = open;
  if (win.section) win.section.classList.toggle('closed', !open);
  if (open) for (const g of gauges) if (g.window === win) g.dirty = true;
}

function showSim() {
  const play = document.getElementById('play');
  if (play) play.textContent = sim.running ? 'Pause' : 'Play';
  const speed = document.getElementById('speed');
  if (speed && document.activeElement !== speed) speed.value = String(sim.speed);
  const night = document.getElementById('night');
  if (night) night.setAttribute('aria-pressed', String(sim.night));
  const lights = document.getElementById('lights');
  if (lights) lights.setAttribute('aria-pressed', String(sim.lights));
  document.body.classList.toggle('night', sim.night);
  for (const win of windows) {
    if (!win.surface) continue;
    win.surface.style.backgroundColor = D.nightBackground(win.info.background || '#2a2c30', sim.night);
    // The window's background bitmap and other modules' gauges, drawn by the server.
    const i = panel.windows.indexOf(win.info);
    if (win.info.underlay && !win.single)
      win.surface.style.backgroundImage = `url(/api/underlay/${i}.png?night=${sim.night ? 1 : 0})`;
  }
  if (sim.jump !== null && sim.jump !== undefined) message('playing the flight to t = ' + sim.jump + ' s');
  else if (sim.error) message(sim.error);
  document.body.dataset.running = sim.running ? '1' : '0';
}

function showEvents(events) {
  const list = document.getElementById('event-list');
  if (!list) return;
  list.textContent = '';
  for (const k of events.slice().reverse()) {
    const item = document.createElement('li');
    item.textContent = `t=${k.t.toFixed(2)} 0x${k.event.toString(16).toUpperCase()} value ${k.value} ${k.gauge}`;
    list.append(item);
  }
}

// The stream: one connection, reopened with growing waits when it drops;
// a new connection starts with everything the page shows.
let stream = null, retry = RETRY_FIRST, retryTimer = 0;
function connect() {
  // Opened with the page, before the panel is known: a window's screen
  // asks for its window, the others for all.
  const params = new URLSearchParams();
  if (view.window) params.set('windows', view.window);
  if (document.getElementById('event-list')) params.set('events', '1');
  stream = new EventSource('/api/stream?' + params.toString());
  stream.onopen = () => { retry = RETRY_FIRST; stats.connected = true; document.body.dataset.connected = '1'; message(''); };
  stream.onmessage = e => {
    if (!stats.messages) performance.mark('korvan-first-message');
    stats.messages++;
    stats.bytes += e.data.length + 8;
    onMessage(JSON.parse(e.data));
  };
  stream.onerror = () => {
    stream.close();
    stats.connected = false;
    document.body.dataset.connected = '0';
    const wait = retry * (0.8 + 0.4 * Math.random());
    message(`connection lost: trying again in ${(wait / 1000).toFixed(1)} s`);
    retry = Math.min(RETRY_MOST, retry * 2);
    clearTimeout(retryTimer);
    retryTimer = setTimeout(async () => {
      // The server may be another one now: if its panel is not ours, start again.
      try {
        const p = await api('/api/panel');
        if (p.boot !== panel.boot) { location.reload(); return; }
      } catch (e) { /* still down: the stream's error comes next */ }
      connect();
    }, wait);
  };
}

// ---------------------------------------------------------------------------
// Drawing at the display's rate

function tick(now) {
  stats.frames++;
  const began = performance.now();
  for (const g of gauges) {
    if (!g.shown || !g.window.open) continue;
    if (g.animating) advance(g, now);
    if (!g.dirty && !g.animating) continue;
    if (view.draw === 'server') continue;
    D.drawGauge(g.canvas, g.info, g.states, sim);
    g.dirty = false;
    stats.draws++;
  }
  const work = performance.now() - began;
  stats.work = (stats.work || 0) + work;
  stats.longest = Math.max(stats.longest || 0, work);
  requestAnimationFrame(tick);
}

// The server's own pictures, for a browser that cannot draw the gauges
// (?draw=server): a new picture of a gauge when its state changed.
function serverPictures() {
  for (const g of gauges) {
    if (!g.shown || !g.window.open || !g.dirty || g.loading) continue;
    g.dirty = false;
    g.loading = true;
    const img = g.img || (g.img = new Image());
    img.onload = () => {
      g.loading = false;
      const c = g.canvas.getContext('2d');
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.drawImage(img, 0, 0, g.canvas.width, g.canvas.height);
    };
    img.onerror = () => { g.loading = false; };
    img.src = '/api/gauge/' + g.info.id + '.png?t=' + time;
  }
  setTimeout(serverPictures, 100);
}

// ---------------------------------------------------------------------------
// Clicks

let inFlight = null, pendingDrag = null;
const soundCache = new Map();

function playSound(buffer) {
  let a = soundCache.get(buffer);
  if (!a) soundCache.set(buffer, a = new Audio('/api/sound/' + buffer + '.wav'));
  a.currentTime = 0;
  a.play().catch(() => {});
}

// Sends a click; a drag waits for the click before it and keeps only the
// latest pointer position.
async function click(g, p, button) {
  if (button === 'drag' && inFlight) { pendingDrag = { g, p }; return; }
  stats.clicks = (stats.clicks || 0) + 1;
  const request = api('/api/click', { gauge: g.info.id, x: Math.floor(p.x), y: Math.floor(p.y), button }, 'POST');
  inFlight = request;
  try {
    const r = await request;
    stats.lastClick = { gauge: g.info.name, button, hit: r.hit };
    // The sounds of this page's own clicks, here alone.
    for (const b of r.sounds || []) playSound(b);
    if (r.sounds && r.sounds.length) document.body.dataset.lastSound = g.info.name;
    stats.lastClickReply = performance.now();
  } catch (e) {
    message(e.message);
  } finally {
    if (inFlight === request) inFlight = null;
    if (pendingDrag) {
      const d = pendingDrag;
      pendingDrag = null;
      click(d.g, d.p, 'drag');
    }
  }
}

// The gauge pixel under a pointer (fractions kept), and its CSS scale.
function gaugePoint(g, event) {
  const box = g.element.getBoundingClientRect();
  return {
    x: (event.clientX - box.left) * g.info.pixel_w / box.width,
    y: (event.clientY - box.top) * g.info.pixel_h / box.height,
    perCss: g.info.pixel_w / box.width,
  };
}

function inside(a, p) { return a.w === 0 && a.h === 0 || (p.x >= a.x && p.y >= a.y && p.x < a.x + a.w && p.y < a.y + a.h); }

function whole(a) { return a.w === 0 && a.h === 0; }

// What a pointer reaches in a window: the click area under it in the gauge
// it is on, or for a finger the nearest area of any gauge of the window
// within a fingertip (the module's areas stay as they are).
function target(win, event, flags, finger) {
  const under = document.elementFromPoint(event.clientX, event.clientY);
  const element = under && under.closest('.gauge');
  const on = element && gauges[Number(element.dataset.id)];
  if (on) {
    const p = gaugePoint(on, event);
    const area = on.info.areas.find(a => (a.flags & flags) && inside(a, p));
    if (area) return { g: on, area, p };
  }
  if (!finger) return null;
  let best = null, bestDistance = FINGER;
  for (const g of gauges) {
    if (g.window !== win) continue;
    const p = gaugePoint(g, event);
    for (const a of g.info.areas) {
      if (!(a.flags & flags) || whole(a)) continue;
      const dx = Math.max(a.x - p.x, 0, p.x - (a.x + a.w - 1)), dy = Math.max(a.y - p.y, 0, p.y - (a.y + a.h - 1));
      const d = Math.hypot(dx, dy) / p.perCss;
      if (d < bestDistance) best = { g, area: a, p }, bestDistance = d;
    }
  }
  return best;
}

// A point inside the area, nearest to p: a finger beside an area clicks it,
// a lever dragged past its end stops at the end.
function into(a, p) {
  if (a.w === 0 && a.h === 0) return p;
  return { x: Math.min(Math.max(p.x, a.x), a.x + a.w - 1), y: Math.min(Math.max(p.y, a.y), a.y + a.h - 1), perCss: p.perCss };
}

function centre(a) { return { x: a.x + a.w / 2, y: a.y + a.h / 2 }; }

// A knob's half that turns it the way asked (+1 up or right, -1 down or
// left): of the areas with that cursor, the one nearest to the area touched.
function knobHalf(g, area, direction) {
  const wanted = direction > 0 ? [CURSOR_UP, CURSOR_RIGHT] : [CURSOR_DOWN, CURSOR_LEFT];
  if (wanted.includes(area.cursor)) return area;
  const c = centre(area);
  let best = null, bestDistance = Infinity;
  for (const a of g.info.areas) {
    if (!wanted.includes(a.cursor) || !(a.flags & MOUSE_LEFT)) continue;
    const d = Math.hypot(centre(a).x - c.x, centre(a).y - c.y);
    if (d < bestDistance) best = a, bestDistance = d;
  }
  return best && bestDistance < 3 * Math.max(area.w, area.h, 1) ? best : null;
}

function isKnob(a) { return a.cursor >= CURSOR_UP && a.cursor <= CURSOR_RIGHT; }

// A right click shown where it happened: a finger has no second button.
function showRightClick(event) {
  const ring = document.createElement('div');
  ring.className = 'right-click';
  ring.textContent = 'right click';
  ring.style.left = event.clientX + 'px';
  ring.style.top = event.clientY + 'px';
  document.body.append(ring);
  document.body.dataset.lastRightClick = String(Date.now());
  setTimeout(() => ring.remove(), 700);
}

// A window's pointer handling: one operation per pointer, from the press
// to the release, on the gauge and area it began on.
function attachPointer(win) {
  const surface = win.surface;
  const tooltip = document.getElementById('tooltip');
  const ops = new Map();  // pointerId -> operation
  let pendingTip = 0;

  const stop = op => { clearTimeout(op.long), clearTimeout(op.repeat), clearInterval(op.repeat); };
  const rightClick = (op, event) => {
    showRightClick(event);
    const t = op.area.flags & MOUSE_RIGHT ? op : target(win, op.event, MOUSE_RIGHT, true);
    if (t) click(t.g, into(t.area, t.p), 'right');
  };

  surface.addEventListener('contextmenu', event => event.preventDefault());
  // A touch on a control must not scroll or zoom the page; elsewhere it may.
  surface.addEventListener('touchstart', event => {
    if (ops.size || target(win, event.touches[0], MOUSE_LEFT | MOUSE_RIGHT | MOUSE_DRAG, true)) event.preventDefault();
  }, { passive: false });

  surface.addEventListener('pointerdown', event => {
    const finger = event.pointerType !== 'mouse';
    if (finger && ops.size === 1) {
      // A second finger soon after the first, neither moved: a right click.
      const [first] = ops.values();
      if (!first.moved && !first.done && event.timeStamp - first.t < TWO_FINGER_TAP) {
        first.done = true;
        stop(first);
        rightClick(first, first.event);
        event.preventDefault();
        return;
      }
    }
    if (!finger && event.button === 2) {
      const t = target(win, event, MOUSE_RIGHT, false);
      if (t) click(t.g, t.p, 'right');
      event.preventDefault();
      return;
    }
    if (event.button !== 0) return;
    const t = target(win, event, MOUSE_LEFT | MOUSE_DRAG | MOUSE_RIGHT, finger);
    if (!t) return;
    event.preventDefault();
    surface.setPointerCapture(event.pointerId);
    const { g, area, p } = t;
    const op = { g, area, p, start: { x: event.clientX, y: event.clientY }, t: event.timeStamp, event, finger,
                 moved: false, done: false, turned: 0 };
    ops.set(event.pointerId, op);
    const left = area.flags & (MOUSE_LEFT | MOUSE_DRAG);
    if (area.flags & MOUSE_DRAG) {
      // A lever follows the finger at once.
      click(g, into(area, p), 'left');
      op.done = op.drag = true;
      return;
    }
    if (!finger) {
      if (left) click(g, into(area, p), 'left');
      op.done = true;
    } else if (area.flags & MOUSE_RIGHT) {
      // A finger held on an area with a right-click function: that function.
      op.long = setTimeout(() => { op.done = true; rightClick(op, op.event); }, LONG_PRESS);
    }
    // Held on a stepping knob's half, the click repeats, as the simulator's does.
    if ((area.flags & MOUSE_STEP) && left && !(finger && (area.flags & MOUSE_RIGHT))) {
      op.repeat = setTimeout(() => {
        op.done = true;
        if (finger) click(g, into(area, p), 'left');
        op.repeat = setInterval(() => click(g, into(area, p), 'left'), REPEAT_EVERY);
      }, REPEAT_DELAY);
    }
  });

  surface.addEventListener('pointermove', event => {
    const op = ops.get(event.pointerId);
    if (!op) {
      if (event.pointerType === 'mouse') hover(event);
      return;
    }
    const dx = event.clientX - op.start.x, dy = event.clientY - op.start.y;
    if (Math.hypot(dx, dy) > SLOP && !op.moved) {
      op.moved = true;
      clearTimeout(op.long);
      if (!op.done) clearTimeout(op.repeat);
    }
    if (op.drag) {
      click(op.g, into(op.area, gaugePoint(op.g, event)), 'drag');
    } else if (op.moved && isKnob(op.area)) {
      // Drag to turn: up or right turns up, a step per TURN_STEP pixels.
      const steps = Math.trunc((dx - dy) / TURN_STEP);
      while (op.turned !== steps) {
        const direction = steps > op.turned ? 1 : -1;
        const half = knobHalf(op.g, op.area, direction);
        if (half) click(op.g, centre(half), 'left');
        op.turned += direction;
        op.done = true;
      }
    }
  });

  const end = event => {
    const op = ops.get(event.pointerId);
    if (!op) return;
    stop(op);
    ops.delete(event.pointerId);
    if (event.type === 'pointerup' && op.finger && !op.done && !op.moved)
      click(op.g, into(op.area, op.p), op.area.flags & MOUSE_LEFT ? 'left' : 'right');
  };
  surface.addEventListener('pointerup', end);
  surface.addEventListener('pointercancel', end);

  // The wheel turns a knob: up turns it up.
  surface.addEventListener('wheel', event => {
    const t = target(win, event, MOUSE_LEFT, false);
    if (!t || !isKnob(t.area)) return;
    event.preventDefault();
    const half = knobHalf(t.g, t.area, event.deltaY < 0 ? 1 : -1);
    if (half) click(t.g, centre(half), 'left');
  }, { passive: false });

  function hover(event) {
    const t = target(win, event, MOUSE_LEFT | MOUSE_RIGHT | MOUSE_DRAG, false);
    surface.style.cursor = t ? (cursors[t.area.cursor] || 'default') : 'default';
    const under = document.elementFromPoint(event.clientX, event.clientY);
    const element = under && under.closest('.gauge');
    const g = element && gauges[Number(element.dataset.id)];
    if (g) g.element.style.cursor = t && t.g === g ? surface.style.cursor : 'default';
    if (!tooltip || !g) return;
    const p = gaugePoint(g, event);
    clearTimeout(pendingTip);
    pendingTip = setTimeout(async () => {
      try {
        const tip = await api('/api/tooltip', { gauge: g.info.id, x: Math.floor(p.x), y: Math.floor(p.y) });
        tooltip.textContent = tip.text;
        tooltip.hidden = !tip.text;
        tooltip.style.left = event.clientX + 14 + 'px';
        tooltip.style.top = event.clientY + 14 + 'px';
      } catch (e) { message(e.message); }
    }, 60);
  }
  surface.addEventListener('mouseleave', () => { clearTimeout(pendingTip); if (tooltip) tooltip.hidden = true; });
}

// ---------------------------------------------------------------------------
// The instructor's controls: every page follows what they set

async function control(params) {
  try {
    const r = await api('/api/control', params, 'POST');
    onMessage({ t: r.time, sim: r.sim });
    message('');
  } catch (e) { message(e.message); }
}

function bindControls() {
  const on = (id, event, f) => { const e = document.getElementById(id); if (e) e.addEventListener(event, f); };
  const value = id => document.getElementById(id).value;
  on('play', 'click', () => control({ action: sim.running ? 'pause' : 'play' }));
  on('speed', 'change', e => control({ action: 'speed', value: e.target.value }));
  on('jump', 'click', () => control({ action: 'jump', time: value('jump-time') }));
  on('set', 'click', () => control({ action: 'set', var: value('var-id'), value: value('var-value') }));
  on('fail', 'click', () => control({ action: 'fail', id: value('fail-id') }));
  on('repair', 'click', () => control({ action: 'repair', id: value('fail-id') }));
  on('night', 'click', () => control({ action: 'night', value: sim.night ? 0 : 1 }));
  // The panel lights as their switch sets them (variable 10).
  on('lights', 'click', () => control({ action: 'set', var: 10, value: sim.lights ? 0 : 1 }));
}

async function main() {
  if (view.window || view.gauge) {
    // A screen in the cockpit: the panel alone, no page zoom.
    document.querySelector('meta[name=viewport]').content =
      'width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no, viewport-fit=cover';
    document.body.append(document.getElementById('message'));
    document.querySelector('header').remove();
    document.getElementById('events').remove();
  }
  connect();
  const [p] = await Promise.all([api('/api/panel').then(p => (performance.mark('korvan-panel'), p)),
                                  D.loadBitmaps().then(() => performance.mark('korvan-bitmaps')), D.loadFonts()]);
  panel = p;
  boot = panel.boot;
  build();
  bindControls();
  addEventListener('resize', layout);
  document.fonts.addEventListener('loadingdone', () => {
    D.fontsChanged();
    for (const g of gauges) g.dirty = true;
  });
  const early = waiting;
  waiting = null;
  for (const m of early) onMessage(m);
  requestAnimationFrame(tick);
  if (view.draw === 'server') serverPictures();
  // Complete once the first state has been drawn.
  const ready = () => {
    if (gauges.some(g => g.shown && g.window.open && g.dirty)) return requestAnimationFrame(ready);
    document.body.dataset.ready = '1';
    performance.mark('korvan-ready');
  };
  const waitFirst = () => (stats.messages ? requestAnimationFrame(ready) : setTimeout(waitFirst, 10));
  waitFirst();
}

main().catch(e => message(e.message));
