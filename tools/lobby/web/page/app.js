// The lobby's web view: draws the open screens from /api/screens, keeps them current from the
// change feed (/api/events), and acts through /api/act, the shell's own command path. Every
// text is set as text, never as markup.
'use strict';

const model = { serial: -1, screens: [], dialog: null, loading: null };
let queued = [];
const journal = [];
const kJournalRows = 200;

function el(tag, cls, text) {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  if (text !== undefined) e.textContent = text;
  return e;
}

async function api(path, body) {
  const init = body === undefined ? {} : {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body)
  };
  const res = await fetch(path, init);
  return res.json();
}

function act(body) {
  return api('/api/act', body).then(answer => {
    const out = document.getElementById('shell-out');
    out.className = answer.ok ? '' : 'bad';
    out.textContent = answer.ok ? (answer.text || '') : answer.error;
    return answer;
  });
}

// Rich text as a text widget renders it: <b>, <i>, <u>, <s>, <size=N>, <color=X>, <sup>,
// <sub>; any other '<' is shown as it is.
function richText(text, into) {
  const stack = [into];
  const top = () => stack[stack.length - 1];
  const re = /<(\/?)(b|i|u|s|size|color|sup|sub)(=([^<>]+))?>/g;
  let at = 0;
  for (let m; (m = re.exec(text)) !== null;) {
    const [whole, closing, name, , value] = m;
    const valued = name === 'size' || name === 'color';
    if ((closing && value !== undefined) || (!closing && valued !== (value !== undefined))) {
      continue;
    }
    if (m.index > at) top().appendChild(document.createTextNode(text.slice(at, m.index)));
    at = m.index + whole.length;
    if (closing) {
      if (stack.length > 1) stack.pop();
      continue;
    }
    const tag = { b: 'b', i: 'i', u: 'u', s: 's', sup: 'sup', sub: 'sub' }[name] || 'span';
    const span = el(tag);
    if (name === 'color') span.style.color = value;
    if (name === 'size') span.style.fontSize = Math.max(8, Math.min(40, Number(value) || 14)) + 'px';
    top().appendChild(span);
    stack.push(span);
  }
  if (at < text.length) top().appendChild(document.createTextNode(text.slice(at)));
}

function target(w) { return w.screen + ':' + w.path; }
function depth(w) { return w.path === '' ? 0 : w.path.split('|').length; }

// One widget's element; its children go into the returned `inner`.
function widgetElement(w) {
  const key = w.screen + '\u0000' + w.path;
  const has = kind => w.components.includes(kind);
  let outer;
  let inner;
  if (has('Button')) {
    outer = el('button', 'w');
    outer.type = 'button';
    outer.disabled = !w.enabled;
    outer.addEventListener('click', () => act({ action: 'click', target: target(w) }));
    inner = outer;
  } else if (has('Toggle')) {
    outer = el('label', 'w');
    const box = el('input');
    box.type = 'checkbox';
    box.checked = !!w.toggle;
    box.disabled = !w.enabled;
    box.dataset.key = key + '\u0000toggle';
    box.addEventListener('change', () =>
      act({ action: 'toggle', target: target(w), value: box.checked ? 'on' : 'off' }));
    outer.appendChild(box);
    inner = outer;
  } else if (has('Slider')) {
    outer = el('label', 'w');
    outer.appendChild(el('span', 'name', w.name));
    const range = el('input');
    range.type = 'range';
    range.min = w.slider.min;
    range.max = w.slider.max;
    range.step = 'any';
    range.value = w.slider.value;
    range.dataset.key = key + '\u0000slider';
    range.setAttribute('aria-label', w.name);
    range.addEventListener('change', () =>
      act({ action: 'slide', target: target(w), value: String(range.value) }));
    outer.appendChild(range);
    inner = outer;
  } else if (has('InputField')) {
    outer = el('div', 'w');
    const input = el('input');
    input.type = 'text';
    input.value = w.input || '';
    input.placeholder = w.placeholder || '';
    input.setAttribute('aria-label', w.name);
    input.dataset.key = key + '\u0000input';
    input.addEventListener('change', () =>
      act({ action: 'type', target: target(w), value: input.value }));
    outer.appendChild(input);
    inner = outer;
  } else {
    outer = el('div', 'w');
    inner = outer;
  }
  if (w.path === '') outer.classList.add('root');
  outer.dataset.screen = w.screen;
  outer.dataset.path = w.path;
  outer.title = (w.path || w.screen) + (w.x || w.y ? ' @ ' + w.x + ',' + w.y : '');
  if (has('Text') && !has('InputField')) {
    const text = el('span', 'text');
    text.dataset.plain = w.plain;
    if (w.color && w.color !== '#FFFFFF') text.style.color = w.color.slice(0, 7);
    richText(w.text, text);
    inner.appendChild(text);
  }
  if (has('Image')) {
    const label = w.sprite ? (w.atlas.split('/').pop() + '/' + w.sprite) : w.name;
    const image = el('span', 'image', label);
    image.setAttribute('role', 'img');
    image.setAttribute('aria-label', label);
    if (w.fill < 1) {
      const bar = el('span', 'fill');
      bar.style.width = Math.round(w.fill * 4) + 'em';
      image.appendChild(bar);
    }
    inner.appendChild(image);
  }
  return { outer, inner };
}

function drawScreens() {
  const into = document.getElementById('screens');
  const focused = document.activeElement;
  const focusKey = focused && (focused.dataset.key || (focused.closest('[data-path]') &&
    focused.closest('[data-path]').dataset.screen + '\u0000' + focused.closest('[data-path]').dataset.path));
  const typed = focused && focused.tagName === 'INPUT' && focused.type === 'text' ? focused.value : null;
  const panels = [];
  for (const screen of model.screens) {
    const panel = el('section', screen.layer === 'Top' ? 'screen top' : 'screen');
    panel.dataset.screenId = screen.id;
    panel.setAttribute('aria-label', screen.id);
    panel.appendChild(el('h2', null, screen.id));
    const stack = [{ depth: -1, inner: panel }];
    let hiddenBelow = Infinity;
    for (const w of screen.widgets) {
      const d = depth(w);
      if (d > hiddenBelow) continue;
      hiddenBelow = Infinity;
      if (!w.shown) { hiddenBelow = d; continue; }
      while (stack[stack.length - 1].depth >= d) stack.pop();
      const { outer, inner } = widgetElement(w);
      stack[stack.length - 1].inner.appendChild(outer);
      stack.push({ depth: d, inner });
    }
    panels.push(panel);
  }
  into.replaceChildren(...panels);
  if (focusKey) {
    for (const e of into.querySelectorAll('[data-key], [data-path]')) {
      const k = e.dataset.key || (e.dataset.screen + '\u0000' + e.dataset.path);
      if (k !== focusKey) continue;
      const f = e.matches('button, input') ? e : e.querySelector('button, input');
      if (f) {
        if (typed !== null && f.tagName === 'INPUT') f.value = typed;
        f.focus();
      }
      break;
    }
  }
  drawDialog();
}

function drawDialog() {
  const back = document.getElementById('dialog');
  const d = model.dialog;
  back.hidden = !d;
  if (!d) return;
  document.getElementById('dialog-text').textContent = d.content;
  document.getElementById('dialog-confirm').textContent = d.confirm || 'OK';
  document.getElementById('dialog-cancel').textContent = d.cancel || 'Cancel';
  if (!back.contains(document.activeElement)) document.getElementById('dialog-confirm').focus();
}

function showNotice(record) {
  const n = el('div', 'notice');
  richText(record.text, n);
  if (record.color && record.color !== '#FFFFFF') n.style.color = record.color.slice(0, 7);
  if (record.layer === 'overlay') {
    const band = document.getElementById('overlay');
    band.appendChild(n);
    while (band.children.length > 3) band.firstChild.remove();
  } else {
    document.getElementById('floating').appendChild(n);
    setTimeout(() => n.remove(), 3000);
  }
}

function addRecords(records) {
  const list = document.getElementById('journal');
  for (const r of records) {
    if (r.kind === 'notice') showNotice(r);
    journal.push(r);
    const li = el('li', null, '#' + r.seq + ' ' + r.kind + ': ' + r.text);
    list.appendChild(li);
  }
  while (list.children.length > kJournalRows) list.firstChild.remove();
  list.scrollTop = list.scrollHeight;
}

async function drawState() {
  const s = await api('/api/state');
  const dl = document.getElementById('state');
  const rows = [['name', s.name], ['id', s.id], ['level', s.level], ['trophies', s.trophies],
                ['gold', s.gold], ['diamonds', s.diamonds], ['skin', s.skin],
                ['items', s.items.length], ['language', s.language],
                ['server', s.online ? 'connected' : 'none']];
  const nodes = [];
  for (const [k, v] of rows) {
    nodes.push(el('dt', null, k));
    const dd = el('dd', null, String(v));
    dd.dataset.state = k;
    nodes.push(dd);
  }
  dl.replaceChildren(...nodes);
}

async function drawTraffic() {
  const list = await api('/api/traffic?n=40');
  const items = list.map(m => {
    const li = el('li');
    const details = el('details');
    const summary = el('summary', null,
      (m.direction === 'in' ? '← ' : '→ ') + m.channel + ' ' + m.id + ' ' + m.name + ' (' + m.size + ' B)');
    details.appendChild(summary);
    details.appendChild(el('pre', null, JSON.stringify(m.fields, null, 1)));
    li.appendChild(details);
    return li;
  });
  document.getElementById('traffic').replaceChildren(...items);
}

async function load() {
  if (model.loading) return model.loading;
  model.loading = (async () => {
    const [screens, records] = await Promise.all([api('/api/screens'), api('/api/journal?n=100')]);
    model.serial = screens.serial;
    model.screens = screens.screens;
    model.dialog = screens.dialog;
    document.getElementById('journal').replaceChildren();
    addRecords(records.filter(r => r.kind !== 'notice'));
    drawScreens();
    await Promise.all([drawState(), drawTraffic()]);
    document.body.dataset.serial = String(model.serial);
  })();
  try { await model.loading; } finally { model.loading = null; }
  const later = queued;
  queued = [];
  for (const change of later) apply(change);
}

// A change of the feed: widgets replaced in place when the screens keep their shape, the whole
// model drawn afresh otherwise.
function apply(change) {
  if (model.loading) { queued.push(change); return; }
  if (change.serial <= model.serial) return;
  if (change.serial !== model.serial + 1) { load(); return; }
  model.serial = change.serial;
  model.dialog = change.dialog;
  let reshaped = change.opened.length > 0 || change.closed.length > 0 || change.removed.length > 0;
  if (!reshaped) {
    for (const w of change.widgets) {
      const screen = model.screens.find(s => s.id === w.screen);
      const at = screen ? screen.widgets.findIndex(x => x.path === w.path) : -1;
      if (at < 0) { reshaped = true; break; }
      screen.widgets[at] = w;
    }
  }
  addRecords(change.records);
  if (reshaped) { load(); return; }
  drawScreens();
  document.body.dataset.serial = String(model.serial);
  drawState();
  if (change.records.some(r => r.kind === 'message')) drawTraffic();
}

function connect() {
  const link = document.getElementById('link');
  const events = new EventSource('/api/events');
  events.addEventListener('hello', () => {
    link.textContent = 'live';
    link.className = '';
    load();
  });
  events.addEventListener('change', e => apply(JSON.parse(e.data)));
  events.addEventListener('resync', () => load());
  events.onerror = () => {
    link.textContent = 'reconnecting…';
    link.className = 'down';
  };
}

document.getElementById('dialog-confirm').addEventListener('click', () => act({ action: 'confirm' }));
document.getElementById('dialog-cancel').addEventListener('click', () => act({ action: 'cancel' }));
document.getElementById('shell').addEventListener('submit', e => {
  e.preventDefault();
  const input = document.getElementById('shell-line');
  act({ line: input.value });
});
connect();
