// The layout editor (panelhost serve --edit): one panel window at a time, its
// gauges drawn by the host as they run (/api/gauge/N.png), moved, resized,
// added, deleted and given parameter texts through /api/edit/..., which
// edits the panel.cfg's lines and answers with the whole document.
'use strict';

// Hand habits, in design units and milliseconds.
const NEIGHBOUR_PULL = 4;   // an edge this near a neighbour's edge snaps to it
const REFRESH_EVERY = 700;  // the gauges' pictures are drawn again this often

let doc = null;        // the server's document: windows, gauges, placeholders, catalogue
let section = null;    // the window shown
let selected = null;   // the selected gauge's line in the panel.cfg
let picture = 0;       // bumps the gauges' picture addresses
let busy = false;      // an edit is on its way: pointer moves wait for its answer

const $ = id => document.getElementById(id);
const zoom = () => Number($('zoom').value) || 1;
const grid = () => Math.max(0, Number($('grid').value) || 0);

function message(text) { $('message').textContent = text || ''; }

async function api(path, params, method = 'GET') {
  const query = params ? '?' + new URLSearchParams(params).toString() : '';
  const response = await fetch(path + query, { method, headers: method === 'POST' ? { 'X-Korvan-Page': '1' } : {} });
  if (response.status === 401) { location.replace('/pair'); throw new Error('pair this screen first'); }
  const body = await response.json();
  if (!response.ok) throw new Error(body.error || response.statusText);
  return body;
}

// An edit: the server changes the panel.cfg's lines and answers with the
// document. Edits go one after another, each made from the document the one
// before it left (params may be a function of it: a nudge from where the last
// one put the gauge).
let queue = Promise.resolve();
function edit(what, params) {
  queue = queue.then(async () => {
    busy = true;
    try {
      const values = typeof params === 'function' ? params() : params;
      if (values === null) return;
      const before = new Set(doc.gauges.map(g => g.line));
      const next = await api('/api/edit/' + what, values, 'POST');
      const added = next.gauges.find(g => !before.has(g.line) && g.window === section);
      show(next);
      if (what === 'add' && added) select(added.line);
      message('');
    } catch (e) {
      message(e.message);
    } finally {
      busy = false;
    }
  });
  return queue;
}

// ---------------------------------------------------------------------------
// Drawing the window

function windowInfo() { return doc.windows.find(w => w.section === section); }
function gaugesShown() { return doc.gauges.filter(g => g.window === section); }
function gaugeAt(line) { return doc.gauges.find(g => g.line === line); }

// The window's design size, else the box of what it holds.
function windowSize(w) {
  if (w.size[0] > 0 && w.size[1] > 0) return w.size;
  let x1 = 100, y1 = 100;
  for (const g of gaugesShown()) x1 = Math.max(x1, g.x + g.w), y1 = Math.max(y1, g.y + g.h);
  for (const p of doc.placeholders.filter(p => p.window === section))
    x1 = Math.max(x1, p.x + (p.w || 40)), y1 = Math.max(y1, p.y + (p.h || p.w || 40));
  return [Math.ceil(x1 + 20), Math.ceil(y1 + 20)];
}

function place(element, x, y, w, h) {
  const z = zoom();
  Object.assign(element.style, { left: x * z + 'px', top: y * z + 'px', width: w * z + 'px', height: h * z + 'px' });
}

function show(next) {
  doc = next;
  if (!doc.windows.some(w => w.section === section)) section = doc.windows.length ? doc.windows[0].section : null;
  $('file').textContent = doc.file;
  $('dirty').textContent = doc.dirty ? '(not saved)' : '(saved)';
  $('undo').disabled = !doc.can_undo;
  $('redo').disabled = !doc.can_redo;
  const choose = $('window');
  choose.replaceChildren(...doc.windows.map(w => new Option(w.title ? `${w.title} (${w.section})` : w.section, w.section)));
  choose.value = section;
  // What the host could not use of the file, line by line, as the reader said it.
  $('warning-count').textContent = doc.warnings.length;
  $('warnings').replaceChildren(...doc.warnings.map(w => Object.assign(document.createElement('li'), { textContent: w })));
  if ($('palette').options.length !== doc.catalogue.length)
    $('palette').replaceChildren(...doc.catalogue.map(c => new Option(`${c.name} (${c.width_mm} mm)`, c.name)));
  draw();
}

function draw() {
  const canvas = $('canvas');
  canvas.replaceChildren();
  const w = windowInfo();
  if (!w) return;
  $('window-title').value = w.title;
  const [width, height] = windowSize(w);
  canvas.style.width = width * zoom() + 'px';
  canvas.style.height = height * zoom() + 'px';
  canvas.style.background = w.colour >= 0 ? '#' + w.colour.toString(16).padStart(6, '0') : '';
  if (w.background) {
    const img = document.createElement('img');
    img.className = 'background';
    img.src = `/api/edit/background/${w.index}.png`;
    img.style.width = width * zoom() + 'px';
    img.style.height = height * zoom() + 'px';
    canvas.append(img);
  }
  for (const p of doc.placeholders.filter(p => p.window === section)) {
    const d = document.createElement('div');
    d.className = 'piece placeholder';
    d.textContent = p.name;
    d.title = p.name + ' (another module: kept as it is)';
    place(d, p.x, p.y, p.w || 40, p.h || p.w || 40);
    canvas.append(d);
  }
  for (const g of gaugesShown()) {
    const d = document.createElement('div');
    d.className = 'piece gauge-piece' + (g.line === selected ? ' selected' : '');
    d.dataset.line = g.line;
    d.dataset.name = g.name;
    d.title = `${g.name}, line ${g.line}`;
    const img = document.createElement('img');
    img.alt = g.name;
    img.src = `/api/gauge/${g.id}.png?v=${picture}`;
    const handle = document.createElement('div');
    handle.className = 'handle';
    d.append(img, handle);
    place(d, g.x, g.y, g.w, g.h);
    d.addEventListener('pointerdown', e => startDrag(e, g, e.target === handle));
    canvas.append(d);
  }
  showSelection();
}

function showSelection() {
  const g = selected !== null ? gaugeAt(selected) : null;
  $('selected-name').textContent = g ? `${g.name} (line ${g.line})` : 'none';
  $('status').textContent = g ? `${Math.round(g.x)}, ${Math.round(g.y)}, ${Math.round(g.w)} x ${Math.round(g.h)}` : '';
  $('parameters').value = g ? g.parameters : '';
  for (const d of document.querySelectorAll('.gauge-piece')) d.classList.toggle('selected', Number(d.dataset.line) === selected);
}

function select(line) {
  selected = line;
  showSelection();
}

// The gauges keep running: their pictures are fetched again now and then.
setInterval(() => {
  if (!doc || busy || dragging) return;
  picture += 1;
  for (const d of document.querySelectorAll('.gauge-piece')) {
    const g = gaugeAt(Number(d.dataset.line));
    if (g) d.querySelector('img').src = `/api/gauge/${g.id}.png?v=${picture}`;
  }
}, REFRESH_EVERY);

// ---------------------------------------------------------------------------
// Snapping, dragging, resizing

// A position (or a far edge, with size) pulled to a neighbour's edge, else to the grid.
function snap(value, size, line) {
  if ($('snap-neighbours').checked) {
    const edges = [];
    for (const g of gaugesShown()) if (g.line !== line) edges.push(g.x, g.x + g.w, g.y, g.y + g.h);
    let best = null;
    for (const e of edges) {
      for (const [at, shift] of [[value, 0], [value + size, size]]) {
        const d = Math.abs(at - e);
        if (d <= NEIGHBOUR_PULL && (best === null || d < best.d)) best = { d, value: e - shift };
      }
    }
    if (best) return best.value;
  }
  const step = grid();
  return step > 0 ? Math.round(value / step) * step : Math.round(value);
}

let dragging = null;

function startDrag(e, g, resize) {
  e.preventDefault();
  e.stopPropagation();
  select(g.line);
  $('canvas').focus();
  const element = e.currentTarget;
  element.setPointerCapture(e.pointerId);
  dragging = { g, resize, element, sx: e.clientX, sy: e.clientY, x: g.x, y: g.y, w: g.w, h: g.h, moved: false };
  element.addEventListener('pointermove', moveDrag);
  element.addEventListener('pointerup', endDrag, { once: true });
}

function moveDrag(e) {
  const d = dragging;
  if (!d) return;
  const dx = (e.clientX - d.sx) / zoom(), dy = (e.clientY - d.sy) / zoom();
  if (Math.abs(dx) + Math.abs(dy) > 0.5) d.moved = true;
  if (d.resize) {
    // The aspect stays unless Shift is held.
    let w = Math.max(4, snap(d.x + d.w + dx, 0, d.g.line) - d.x);
    let h = e.shiftKey ? Math.max(4, snap(d.y + d.h + dy, 0, d.g.line) - d.y) : w * d.h / d.w;
    d.free = e.shiftKey;
    d.nw = w, d.nh = h;
    place(d.element, d.x, d.y, w, h);
  } else {
    d.nx = snap(d.x + dx, d.w, d.g.line);
    d.ny = snap(d.y + dy, d.h, d.g.line);
    place(d.element, d.nx, d.ny, d.w, d.h);
  }
}

function endDrag() {
  const d = dragging;
  dragging = null;
  d.element.removeEventListener('pointermove', moveDrag);
  if (!d.moved) return;
  const g = d.g;
  if (d.resize) {
    // A line with a height keeps one; one with a width alone keeps its aspect unless asked.
    const h = g.given_h > 0 || d.free ? Math.round(d.nh) : 0;
    edit('place', { line: g.line, x: g.x, y: g.y, w: Math.round(d.nw), h });
  } else {
    edit('place', { line: g.line, x: Math.round(d.nx), y: Math.round(d.ny), w: g.given_w, h: g.given_h });
  }
}

function nudge(dx, dy) {
  edit('place', () => {
    const g = gaugeAt(selected);
    return g ? { line: g.line, x: g.x + dx, y: g.y + dy, w: g.given_w, h: g.given_h } : null;
  });
}

// ---------------------------------------------------------------------------
// Controls

$('window').addEventListener('change', e => { section = e.target.value; selected = null; draw(); });
$('zoom').addEventListener('change', draw);
$('undo').addEventListener('click', () => edit('undo'));
$('redo').addEventListener('click', () => edit('redo'));
$('save').addEventListener('click', () => edit('save'));
$('delete').addEventListener('click', () => { if (selected !== null) { edit('delete', { line: selected }); selected = null; } });
$('apply-parameters').addEventListener('click', () => {
  if (selected !== null) edit('parameters', { line: selected, text: $('parameters').value });
});
$('add').addEventListener('click', () => {
  const name = $('palette').value;
  if (!name || !section) return message('choose a gauge in the palette');
  const at = Math.max(grid(), 10);
  edit('add', { window: section, gauge: name, x: at, y: at });
});
$('palette').addEventListener('dblclick', () => $('add').click());
$('rename').addEventListener('click', () => edit('rename', { section, title: $('window-title').value }));
$('add-window').addEventListener('click', async () => {
  const known = new Set(doc.windows.map(w => w.section));
  await edit('window', { title: $('window-title').value || 'New window', w: $('new-w').value, h: $('new-h').value });
  const added = doc.windows.find(w => !known.has(w.section));
  if (added) { section = added.section; selected = null; show(doc); }
});
$('canvas').addEventListener('pointerdown', e => { if (e.target === e.currentTarget) select(null); });

document.addEventListener('keydown', e => {
  const typing = e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement;
  const ctrl = e.ctrlKey || e.metaKey;
  if (ctrl && e.key.toLowerCase() === 's') { e.preventDefault(); edit('save'); return; }
  if (typing) return;
  if (ctrl && e.key.toLowerCase() === 'z') { e.preventDefault(); edit(e.shiftKey ? 'redo' : 'undo'); return; }
  if (ctrl && e.key.toLowerCase() === 'y') { e.preventDefault(); edit('redo'); return; }
  const step = e.shiftKey ? 10 : 1;
  const moves = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step] };
  if (moves[e.key] && selected !== null) { e.preventDefault(); nudge(...moves[e.key]); return; }
  if ((e.key === 'Delete' || e.key === 'Backspace') && selected !== null) {
    e.preventDefault();
    edit('delete', { line: selected });
    selected = null;
  }
});

(async () => {
  try {
    show(await api('/api/edit/document'));
    document.body.dataset.ready = '1';
  } catch (e) {
    message(e.message);
  }
})();
