// The web view in a real headless browser: npm's playwright-core driving Debian's chromium
// against `orbit-lobby --web` with its embedded server, the terminal side fed through the
// lobby's standard input. Run by CTest (tests/lobby/Layer.cmake):
//   node browser-test.mjs --lobby PATH --chromium PATH --out DIR
import { spawn } from 'node:child_process';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { chromium } from 'playwright-core';

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) => {
  if (a.startsWith('--')) pairs.push([a.slice(2), all[i + 1]]);
  return pairs;
}, []));
for (const need of ['lobby', 'chromium', 'out']) {
  if (!args[need]) throw new Error('usage: browser-test.mjs --lobby PATH --chromium PATH --out DIR');
}
fs.mkdirSync(args.out, { recursive: true });

const kMenu = 'Menu/UI_MenuMain';
const kShop = 'Menu/UI_Skin';
const kDetails = 'Menu/UI_SkinAttr';

// An orbit-lobby with its web view; its printed lines are kept, and `type` feeds its terminal.
function startLobby(extra) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orbit-web-'));
  const child = spawn(args.lobby, ['--data-dir', dir, ...extra], { stdio: ['pipe', 'pipe', 'pipe'] });
  const lines = [];
  const waiters = [];
  const take = line => {
    lines.push(line);
    for (const w of [...waiters]) {
      if (w.re.test(line)) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(line);
      }
    }
  };
  readline.createInterface({ input: child.stdout }).on('line', take);
  readline.createInterface({ input: child.stderr }).on('line', take);
  const lobby = {
    child, dir, lines,
    waitLine(re, ms = 20000) {
      const seen = lines.find(l => re.test(l));
      if (seen) return Promise.resolve(seen);
      return new Promise((resolve, reject) => {
        const w = { re, resolve };
        waiters.push(w);
        setTimeout(() => reject(new Error('no line ' + re + ' in:\n' + lines.join('\n'))), ms);
      });
    },
    type(line) { child.stdin.write(line + '\n'); },
    // Ends its input, as a terminal's end does; it quits, and must exit cleanly.
    async stop() {
      child.stdin.end();
      const code = child.exitCode ?? await new Promise(resolve => {
        const t = setTimeout(() => { child.kill('SIGKILL'); resolve('killed'); }, 10000);
        child.on('exit', c => { clearTimeout(t); resolve(c); });
      });
      fs.rmSync(dir, { recursive: true, force: true });
      assert.equal(code, 0, 'orbit-lobby exited with ' + code + ':\n' + lines.join('\n'));
    },
  };
  return lobby;
}

async function webUrl(lobby) {
  const line = await lobby.waitLine(/web view: http:\/\//);
  return line.slice(line.indexOf('http://'));
}

// A raw request with the headers as given (a browser would not let a page set Host).
function request(url, { method = 'GET', headers = {}, body } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request(url, { method, headers }, res => {
      let text = '';
      res.on('data', d => { text += d; });
      res.on('end', () => resolve({ status: res.statusCode, text }));
    });
    req.on('error', reject);
    if (body) req.write(body);
    req.end();
  });
}

const widget = (screen, p) => `[data-screen="${screen}"][data-path="${p}"]`;
const steps = [];
async function step(name, run) {
  const started = Date.now();
  await run();
  steps.push(name);
  console.log('ok - ' + name + ' (' + (Date.now() - started) + ' ms)');
}

const launch = {
  executablePath: args.chromium,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
};

let browser;
const lobby = startLobby(['--web']);
try {
  const url = await webUrl(lobby);
  browser = await chromium.launch(launch);
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  page.setDefaultTimeout(15000);
  const errors = [];
  page.on('pageerror', e => errors.push(String(e)));
  const api = p => page.evaluate(async q => (await fetch(q)).json(), p);

  await step('the page draws the main menu and its trophy count', async () => {
    await page.goto(url);
    const cups = page.locator(widget(kMenu, 'Top|CupNum') + ' .text');
    await cups.waitFor();
    const state = await api('/api/state');
    assert.equal(await cups.textContent(), String(state.trophies));
    await page.screenshot({ path: path.join(args.out, 'main-menu.png'), fullPage: true });
  });

  await step('no horizontal scroll at 1280x800', async () => {
    const wide = await page.evaluate(() => document.documentElement.scrollWidth - innerWidth);
    assert.ok(wide <= 0, 'scrolls by ' + wide + ' px');
  });

  await step('a change from the terminal appears without a reload', async () => {
    lobby.type('grant level=5');
    // The menu redraws its numbers when it opens; the player panel follows every change.
    await page.locator('dd[data-state="level"]').filter({ hasText: /^5$/ }).waitFor();
  });

  await step('the shop button opens the shop', async () => {
    await page.locator(widget(kMenu, 'SkinButton')).click();
    await page.locator(widget(kShop, 'Diamond')).waitFor();
    await page.screenshot({ path: path.join(args.out, 'shop.png'), fullPage: true });
  });

  await step("the shop's second tab shows its goods", async () => {
    await page.locator(widget(kShop, 'Tab2')).click();
    await page.locator(widget(kShop, 'List|Viewport|Content|Item[2]|Name'))
      .filter({ hasText: 'Gale Missile' }).waitFor();
  });

  await step("a skin's details open, and a grant from the terminal shows on the shop", async () => {
    await page.locator(widget(kShop, 'List|Viewport|Content|Item[2]')).click();
    await page.locator(widget(kDetails, 'BuyBtn')).waitFor();
    lobby.type('grant diamonds=700');
    await page.locator(widget(kShop, 'Diamond') + ' .text').filter({ hasText: /^700$/ }).waitFor();
  });

  await step('buying it shows the notice and the row owned', async () => {
    await page.locator(widget(kDetails, 'BuyBtn')).click();
    await page.locator('#floating .notice', { hasText: 'Purchase successful' }).waitFor();
    await page.locator(widget(kDetails, 'BuyBtn')).waitFor({ state: 'detached' });
    await page.locator(widget(kShop, 'Diamond') + ' .text').filter({ hasText: /^600$/ }).waitFor();
    await page.locator(widget(kShop, 'List|Viewport|Content|Item[1]|Name'))
      .filter({ hasText: 'Gale Missile' }).waitFor();
    const state = await api('/api/state');
    assert.ok(state.items.some(i => i.id === 30000030), JSON.stringify(state.items));
    await page.locator(widget(kShop, 'CloseBtn')).click();
    await page.locator(widget(kShop, 'Diamond')).waitFor({ state: 'detached' });
  });

  await step('a search id typed on the social screen reaches its input', async () => {
    await page.locator(widget(kMenu, 'SocialButton')).click();
    await page.locator(widget('Menu/UI_Social', 'Toggles|SearchToggle') + ' input').check();
    const input = page.locator('[data-path$="SearchInput"] input');
    await input.fill('12345');
    await input.press('Enter');
    await page.waitForFunction(async () => {
      const s = await (await fetch('/api/screens')).json();
      return s.screens.some(x => x.widgets.some(w => w.path.endsWith('SearchInput') && w.input === '12345'));
    });
  });

  await step('a player name with <script> in it shows as text', async () => {
    const name = '<script>window.pwned=1</script><b>Ann</b>';
    lobby.type('inject L2CSendAvatarInfo ' + JSON.stringify({
      AvatarInfo: { uiPlayerId: 1, szPlayerName: name, uiPlayerLevel: 5 } }));
    lobby.type('open Menu/UI_Account');
    const shown = page.locator('[data-screen="Menu/UI_Account"] .text', { hasText: 'window.pwned' });
    await shown.waitFor();
    assert.equal(await shown.textContent(), '<script>window.pwned=1</script>Ann');
    assert.equal(await shown.locator('b').textContent(), 'Ann', 'rich text renders');
    assert.equal(await page.evaluate(() => window.pwned), undefined);
    assert.equal(await page.locator('#screens script').count(), 0);
    lobby.type('close Menu/UI_Account');
    lobby.type('close Menu/UI_Social');
    await page.locator('[data-screen="Menu/UI_Social"]').first().waitFor({ state: 'detached' });
  });

  await step('the shop opens by keyboard alone', async () => {
    await page.reload();
    await page.locator(widget(kMenu, 'SkinButton')).waitFor();
    let found = false;
    for (let i = 0; i < 60 && !found; ++i) {
      await page.keyboard.press('Tab');
      found = await page.evaluate(
        () => document.activeElement && document.activeElement.dataset.path === 'SkinButton');
    }
    assert.ok(found, 'Tab never reached the shop button');
    await page.keyboard.press('Enter');
    await page.locator(widget(kShop, 'Diamond')).waitFor();
    await page.keyboard.press('Tab');
    lobby.type('close Menu/UI_Skin');
    await page.locator(widget(kShop, 'Diamond')).waitFor({ state: 'detached' });
  });

  await step('no horizontal scroll at 375x667', async () => {
    await page.setViewportSize({ width: 375, height: 667 });
    await page.locator(widget(kMenu, 'SkinButton')).click();
    await page.locator(widget(kShop, 'Diamond')).waitFor();
    const wide = await page.evaluate(() => document.documentElement.scrollWidth - innerWidth);
    assert.ok(wide <= 0, 'scrolls by ' + wide + ' px');
    lobby.type('close Menu/UI_Skin');
    await page.setViewportSize({ width: 1280, height: 800 });
  });

  await step('a match played from the page ends on its result screen', async () => {
    await page.locator(widget(kMenu, 'TeamStartButton')).click();
    const confirm = page.locator(widget('Menu/UI_Rank_up', 'ConfirmButton'));
    await confirm.waitFor({ timeout: 30000 });
    await confirm.click();
    await page.locator('[data-screen="Battle/UI_VersusGameResult"]').first().waitFor();
    await page.screenshot({ path: path.join(args.out, 'match-result.png'), fullPage: true });
  });

  await step('a foreign Host or Origin is refused', async () => {
    const own = new URL(url);
    const state = new URL('/api/state', url);
    assert.equal((await request(state)).status, 200);
    assert.equal((await request(state, { headers: { Host: 'evil.example:' + own.port } })).status, 403);
    const post = await request(new URL('/api/act', url), {
      method: 'POST', body: '{"action":"confirm"}',
      headers: { 'Content-Type': 'application/json', Origin: 'http://evil.example' } });
    assert.equal(post.status, 403);
    // And from a page of another origin: the browser's own cross-site POST.
    const other = await browser.newPage();
    await other.goto('about:blank');
    const status = await other.evaluate(async u => {
      try {
        const r = await fetch(u, { method: 'POST', mode: 'no-cors', body: '{"line":"grant gold=1"}',
          headers: { 'Content-Type': 'text/plain' } });
        return r.type;
      } catch (e) { return 'refused'; }
    }, new URL('/api/act', url).href);
    assert.ok(status === 'opaque' || status === 'refused');
    const gold = (await api('/api/state')).gold;
    assert.notEqual(gold, 1, 'a cross-site POST changed the player');
    await other.close();
  });

  assert.deepEqual(errors, [], 'the page threw');
} finally {
  if (browser) await browser.close();
  await lobby.stop();
}

// Off loopback, every request needs the token printed at start.
await step('on a non-loopback address a request without the token is refused', async () => {
  const open = startLobby(['--offline', '--web', '0.0.0.0:0']);
  try {
    const url = new URL(await webUrl(open));
    const token = url.searchParams.get('token');
    assert.match(token || '', /^[0-9a-f]{64}$/);
    const at = 'http://127.0.0.1:' + url.port;
    assert.equal((await request(at + '/api/state')).status, 403);
    assert.equal((await request(at + '/')).status, 403);
    assert.equal((await request(at + '/api/state?token=' + token)).status, 200);
    browser = await chromium.launch(launch);
    const page = await browser.newPage();
    await page.goto(at + '/?token=' + token);
    await page.locator(widget(kMenu, 'SkinButton')).waitFor();  // the page's own requests pass
    await browser.close();
  } finally {
    await open.stop();
  }
});

console.log(steps.length + ' passed, 0 failed');
