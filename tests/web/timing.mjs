// Times the web view in headless chromium, for information: the page's first draw (from the
// navigation's start to the first screen drawn) and a redraw after a click (from the click to
// the opened screen drawn), each the median of RUNS. Writes its marked section of
// docs/PERFORMANCE.md. Not a test: scripts/web-timing.sh runs it.
//   node timing.mjs --lobby PATH --chromium PATH --doc docs/PERFORMANCE.md [--runs N]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { chromium } from 'playwright-core';

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) => {
  if (a.startsWith('--')) pairs.push([a.slice(2), all[i + 1]]);
  return pairs;
}, []));
const runs = Number(args.runs || 15);
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orbit-web-timing-'));
const lobby = spawn(args.lobby, ['--offline', '--data-dir', dir, '--web'], { stdio: ['pipe', 'pipe', 'inherit'] });
const url = await new Promise((resolve, reject) => {
  readline.createInterface({ input: lobby.stdout }).on('line', line => {
    const at = line.indexOf('http://');
    if (line.startsWith('web view:') && at >= 0) resolve(line.slice(at));
  });
  setTimeout(() => reject(new Error('orbit-lobby printed no address')), 20000);
});
const browser = await chromium.launch({
  executablePath: args.chromium,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const first = [];
const redraw = [];
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  for (let i = 0; i < runs; ++i) {
    await page.goto(url);
    await page.locator('[data-screen="Menu/UI_MenuMain"][data-path="SettingButton"]').waitFor();
    first.push(await page.evaluate(() => performance.now()));
    const started = await page.evaluate(() => {
      const t = performance.now();
      document.querySelector('[data-screen="Menu/UI_MenuMain"][data-path="SettingButton"]').click();
      return t;
    });
    await page.waitForFunction(() => document.querySelector('[data-screen="Menu/UI_GameSetting"]'));
    redraw.push(await page.evaluate(() => performance.now()) - started);
    lobby.stdin.write('close Menu/UI_GameSetting\n');
    await page.waitForFunction(() => !document.querySelector('[data-screen="Menu/UI_GameSetting"]'));
  }
} finally {
  await browser.close();
  lobby.stdin.end();
  fs.rmSync(dir, { recursive: true, force: true });
}

const begin = '<!-- scripts/web-timing.sh writes this section: begin -->';
const end = '<!-- scripts/web-timing.sh writes this section: end -->';
const section = [
  begin,
  '',
  `Measured ${new Date().toISOString().slice(0, 10)} on ${os.cpus().length} cores, ${runs} runs, medians;`,
  'headless chromium against `orbit-lobby --offline --web` (the page and its API on loopback).',
  '',
  '| what | ms |',
  '| --- | --- |',
  `| first draw: navigation start to the main menu drawn | ${median(first).toFixed(1)} |`,
  `| redraw: a click to the screen it opened drawn | ${median(redraw).toFixed(1)} |`,
  '',
  end,
].join('\n');
const doc = fs.readFileSync(args.doc, 'utf8');
const from = doc.indexOf(begin);
const to = doc.indexOf(end);
const next = from >= 0 && to > from
  ? doc.slice(0, from) + section + doc.slice(to + end.length)
  : doc.trimEnd() + '\n\n## The web view (scripts/web-timing.sh)\n\nFor information, not a goal: what a person waits for in the browser.\n\n' + section + '\n';
fs.writeFileSync(args.doc, next);
console.log(section);
