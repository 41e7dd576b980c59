// Plays the browser build in headless Chromium as a phone would: a landscape phone's screen
// (844 x 390 CSS pixels at three device pixels each) with touch. The page must load without a
// console error, draw its menu, open a match on a tap of Start, and take a scripted play (a pan
// of the map with a finger, long pans to the map's edge where the pan stops and back, the home
// button bringing the view back over the home island, the hand's card onto a cell, Build, the
// first wave) through to the wave cleared, and more waves until their coins buy a card drawn
// into the hand; a lost WebGL context must be told and the game come back when it returns. A
// portrait phone then shows what the game does upright, and a desktop browser opens a match with
// the mouse. Screenshots of each step go to the output folder.
//
//   node tests/web/play-in-browser.mjs --site build/web/site --out build/web/screens
//
// The game tells where its widgets are through skerry_probe (web/PlayProbe.h); every press is a
// real touch event of the browser.

import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { extname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const site = resolve(option('--site', 'build/web/site'));
const out = resolve(option('--out', 'build/web/screens'));
const seed = option('--seed', '1');
mkdirSync(out, { recursive: true });
for (const file of ['index.html', 'skerry.js', 'skerry.wasm', 'skerry.data']) {
  if (!existsSync(join(site, file))) {
    console.error(`browser test: ${join(site, file)} is missing; build the site with scripts/web`);
    process.exit(1);
  }
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {}
  }
  console.error('browser test: no chromium on PATH (apt-get install chromium)');
  process.exit(1);
}

// The site on loopback, on a port the system picks.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://localhost').pathname;
  const file = join(site, path === '/' ? 'index.html' : path);
  if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
  response.end(readFileSync(file));
});
await new Promise(done => server.listen(0, '127.0.0.1', done));
const address = `http://127.0.0.1:${server.address().port}/`;

// Sound only after a gesture, as on a phone.
const browser = await chromium.launch({
  executablePath: findChromium(), headless: true, args: ['--autoplay-policy=user-gesture-required'],
});
const failures = [];
function check(condition, what) {
  if (!condition) {
    failures.push(what);
    console.error(`FAIL: ${what}`);
  } else {
    console.log(`ok: ${what}`);
  }
  return condition;
}

async function openPhone(viewport, phone = true, query = `seed=${seed}`) {
  const context = await browser.newContext(phone
    ? { viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true }
    : { viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const problems = [];
  page.on('console', m => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', e => problems.push(e.message));
  const started = Date.now();
  await page.goto(`${address}?${query}`);
  await page.waitForFunction(() => document.body.dataset.ready === '1' ||
                                   (window.Module && Module.errors.length > 0),
                             null, { timeout: 180000 });
  const loadSeconds = (Date.now() - started) / 1000;
  const errors = await page.evaluate(() => Module.errors);
  return { context, page, problems, loadSeconds, errors };
}

const probe = (page, query) =>
  page.evaluate(q => JSON.parse(Module.UTF8ToString(Module.ccall('skerry_probe', 'number',
                                                                 ['string'], [q]))), query);
async function waitFor(page, what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const state = await probe(page, 'state');
    if (test(state)) return state;
    if (Date.now() > until) {
      check(false, `${what} within ${seconds} s (last state ${JSON.stringify(state)})`);
      return null;
    }
    await page.waitForTimeout(100);
  }
}
async function tap(page, query, what) {
  const at = await probe(page, query);
  if (!check(at !== null, `${what} is on screen`)) return false;
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForTimeout(250);
  return true;
}
// A finger drag through the page's own touch events: down, ten moves, up.
async function drag(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const point = p => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let step = 1; step <= 10; ++step) {
    const t = step / 10;
    await page.waitForTimeout(30);
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: point({ x: from.x + (to.x - from.x) * t,
                                             y: from.y + (to.y - from.y) * t }) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(300);
}
// How many distinct colours a screenshot holds, counted by the browser from the PNG.
async function colourCount(page, png) {
  return page.evaluate(async data => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) {
      seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    }
    return seen.size;
  }, png.toString('base64'));
}
async function shot(page, name) {
  const png = await page.screenshot({ path: join(out, `${name}.png`) });
  return png;
}

const report = {};
try {
  // Landscape: the menu, a match, a won wave.
  const phone = await openPhone({ width: 844, height: 390 });
  let { page } = phone;
  report.loadToMenuSeconds = phone.loadSeconds;
  check(phone.errors.length === 0, `the game starts (${phone.errors.join('; ') || 'no error'})`);
  await page.waitForTimeout(500);
  const menu = await shot(page, 'phone-1-menu');
  const state = await probe(page, 'state');
  check(state.scene === 'MainMenuScene', `the menu shows (scene ${state.scene})`);
  check(state.width === 2532 && state.height === 1170,
        `the game draws at the phone's device pixels (${state.width} x ${state.height})`);
  const colours = await colourCount(page, menu);
  check(colours > 20, `the menu is drawn, not blank (${colours} colours)`);

  const silent = await page.evaluate(() => audioContexts.map(c => c.state));
  check(silent.every(state => state !== 'running'),
        `no sound before the first touch (${silent.join(', ') || 'no audio context yet'})`);
  await tap(page, 'button Btn_GameStart', 'the Start button');
  await waitFor(page, 'the match opens', s => s.scene === 'GameScene' && !s.loading &&
                s.gameState === 'IDLE', 60);
  // The first touch starts the sound: the game's audio context runs from then on.
  const sound = await page.evaluate(() => audioContexts.map(c => c.state));
  check(sound.length > 0 && sound.every(state => state === 'running'),
        `the sound runs after the first touch (${sound.join(', ') || 'no audio context'})`);
  await page.waitForTimeout(2000);  // the home island rises
  await shot(page, 'phone-2-home');

  const sea = await probe(page, 'sea');
  if (check(sea !== null, 'open sea to pan on')) {
    const before = (await probe(page, 'state')).view;
    await drag(page, sea, { x: sea.x, y: sea.y - 60 });
    const after = (await probe(page, 'state')).view;
    const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
    check(moved > 0.5, `a finger drag pans the map (${moved.toFixed(2)} units)`);
    await page.waitForTimeout(700);
    await drag(page, { x: sea.x, y: sea.y - 60 }, sea);
    await page.waitForTimeout(700);

    // Long drags toward one edge of the map until the view stops: the pan is held a margin past
    // the outermost island. Then back, near where it started. Each drag goes across the screen
    // along the open sea's row, between two points where a press goes to the map.
    const look = async () => {
      await page.waitForTimeout(500);  // the view settles after the finger lifts
      return probe(page, 'view');
    };
    const width = page.viewportSize().width;
    let across = null;
    for (const k of [1, 0.8, 0.6, 0.4]) {
      const x = width / 2 + (width / 2 - sea.x) * k;
      if (await probe(page, `free ${x} ${sea.y}`)) {
        across = { x, y: sea.y };
        break;
      }
    }
    const start = await look();
    if (check(across !== null, `a point across the screen from the open sea to drag to`) &&
        check(start !== null, `the view looks down on the sea (${JSON.stringify(start)})`)) {
      const moves = [];
      let last = start;
      let stopped = false;
      for (let i = 0; i < 20 && !stopped; ++i) {
        await drag(page, sea, across);
        const now = await look();
        if (now === null) {
          check(false, `the view still looks down on the sea after ${i + 1} drags`);
          break;
        }
        const step = Math.hypot(now.x - last.x, now.z - last.z);
        moves.push(step);
        stopped = i > 0 && step < 0.1;
        last = now;
      }
      const edge = last;
      await shot(page, 'phone-2-edge');
      const shown = moves.map(m => m.toFixed(2)).join(', ');
      check(edge.top, 'the top view is the live view while the map is panned');
      check(moves[0] > 0.5, `a long drag pans the map (${shown} units by drag)`);
      check(stopped, `the pan stops at the map's edge (${shown} units by drag, the view at ` +
                     `${edge.x.toFixed(2)}, ${edge.z.toFixed(2)})`);
      // Back: whole drags, then shorter ones for what is left. A drag's reach is learnt from
      // each drag back: the first drags out may have been cut short by the edge.
      const out = Math.hypot(edge.x - start.x, edge.z - start.z);
      let back = edge;
      let away = out;
      let reach = Math.max(...moves);
      for (let i = 0; i < moves.length + 6 && back !== null && away > 0.5; ++i) {
        const part = Math.min(1, away / reach);
        // Back towards the start, or out again where the last drag went past it.
        const past = (back.x - start.x) * (edge.x - start.x) + (back.z - start.z) * (edge.z - start.z) < 0;
        const [from, to] = past ? [sea, across] : [across, sea];
        await drag(page, from, { x: from.x + (to.x - from.x) * part, y: sea.y });
        const was = back;
        back = await look();
        if (back === null) break;
        const moved = Math.hypot(back.x - was.x, back.z - was.z);
        if (moved > 0.05) reach = moved / part;
        away = Math.hypot(back.x - start.x, back.z - start.z);
      }
      check(away < out / 2, `the map pans back from its edge (${out.toFixed(2)} units out, ` +
                            `${away.toFixed(2)} from where it started after the drags back)`);
    }
  }

  // The home button brings the top view back over the home island, whose middle is the world's
  // origin.
  if (await tap(page, 'button Btn_Home', 'the home button Btn_Home')) {
    let home = null;
    const until = Date.now() + 5000;
    do {
      await page.waitForTimeout(250);
      home = await probe(page, 'view');
    } while (home !== null && Math.hypot(home.x, home.z) > 1 && Date.now() < until);
    await shot(page, 'phone-2-home-button');
    check(home !== null && home.top && Math.hypot(home.x, home.z) <= 1,
          `the home button brings the top view back within a cell of the home island's middle ` +
          `(${JSON.stringify(home)})`);
  }

  const towersBefore = (await probe(page, 'state')).towers;
  if (await tap(page, 'handCard', "the hand's tower card")) {
    // The free ground by the exit may lie under the hand: a finger first drags it up into the
    // band the HUD leaves to the map.
    let free = await probe(page, 'freeCell');
    const view = await probe(page, 'view');
    if (free !== null && view !== null && !(await probe(page, `free ${free.x} ${free.y}`))) {
      const middle = view.middle;
      await drag(page, middle, { x: 2 * middle.x - free.x, y: 2 * middle.y - free.y });
      await page.waitForTimeout(600);
      free = await probe(page, 'freeCell');
      check(free !== null && await probe(page, `free ${free.x} ${free.y}`),
            `the free cell is dragged clear of the HUD (${JSON.stringify(free)})`);
    }
    await tap(page, 'freeCell', 'a free cell beside the road');
    if (free !== null) {
      const selected = await waitFor(page, 'the tapped cell is selected',
                                     s => JSON.stringify(s.selectedCell) === JSON.stringify(free.cell), 5);
      check(selected !== null, `a finger's tap selects the free cell ${JSON.stringify(free.cell)}`);
    }
    await page.waitForTimeout(800);  // the view frames the cell
    await shot(page, 'phone-3-cell-selected');
    await tap(page, 'useCard', "the card's Build button");
    const built = await waitFor(page, 'the tower is built',
                                s => s.towers === towersBefore + 1 && s.hand === 0, 10);
    check(built !== null, 'the card became a tower and left the hand');
    await page.waitForTimeout(800);
    await shot(page, 'phone-4-built');
  }

  await tap(page, 'startWave', 'the start-wave button');
  await waitFor(page, 'the wave sets off', s => s.gameState === 'ENEMY_MOVING', 20);
  await page.waitForTimeout(600);
  await shot(page, 'phone-5-wave');
  const during = await probe(page, 'state');
  report.matchFrame = { workMs: during.frameWorkMs, intervalMs: during.frameIntervalMs };
  const won = await waitFor(page, 'the wave is cleared', s => s.victory, 240);
  if (won) {
    check(won.wave === 2 && won.hp > 0, `the wave is won (wave ${won.wave}, health ${won.hp})`);
    await page.waitForTimeout(500);
    await shot(page, 'phone-6-victory');
    await tap(page, 'button Btn_OK', "the victory panel's OK");
  }

  // More waves until the coins buy a draw, then a card drawn from the offer into the hand.
  for (let wave = 2; wave <= 6 && (await probe(page, 'state')).coins < 50; ++wave) {
    await tap(page, 'startWave', `the start-wave button of wave ${wave}`);
    const cleared = await waitFor(page, `wave ${wave} is cleared`, s => s.victory || s.gameOver, 240);
    if (!cleared || !check(cleared.victory, `wave ${wave} is won`)) break;
    await tap(page, 'button Btn_OK', "the victory panel's OK");
  }
  const rich = await probe(page, 'state');
  if (check(rich.coins >= 50, `the waves paid for a draw (${rich.coins} coins)`)) {
    await tap(page, 'drawCard', 'the draw button');
    await page.waitForTimeout(600);
    await shot(page, 'phone-7-offer');
    await tap(page, 'button Face', 'an offered card');
    const drawn = await waitFor(page, 'the drawn card is in the hand',
                                s => s.hand === rich.hand + 1 && s.coins === rich.coins - 50, 10);
    check(drawn !== null, 'a card is drawn for 50 coins');
    await shot(page, 'phone-8-drawn');
  }
  // The settings, in English and in Chinese; the match goes on behind them.
  if (await tap(page, 'button Btn_Setting', 'the settings button')) {
    await page.waitForTimeout(400);
    await shot(page, 'phone-settings-en');
    if (await tap(page, 'toggle Toggle_Chinese', 'the Chinese language choice')) {
      await page.waitForTimeout(400);
      await shot(page, 'phone-settings-zh');
      await tap(page, 'button Btn_Close', 'the settings\' way back, in Chinese');
      await page.waitForTimeout(400);
      await shot(page, 'phone-match-zh');
      await tap(page, 'button Btn_Setting', 'the settings button again');
      await tap(page, 'toggle Toggle_English', 'the English language choice');
    }
    await tap(page, 'button Btn_Close', "the settings' way back");
  }

  // A wave on its way holds while the page is hidden and while the phone is upright, and goes
  // on only at a tap of the paused banner.
  const setHidden = hidden => page.evaluate(h => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible',
                                                         configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  async function holdsAndGoesOn(what, leave, comeBack) {
    await leave();
    const held = await waitFor(page, `the match pauses by itself when ${what}`,
                               s => s.paused && s.pausedByItself, 10);
    if (!held) return;
    await page.waitForTimeout(1500);
    await comeBack();
    await page.waitForTimeout(1000);
    const after = await probe(page, 'state');
    check(after.paused && after.time === held.time,
          `the wave has not moved on when ${what} and back (game time ${held.time} then ${after.time})`);
    await shot(page, `phone-paused-${what.replace(/[^a-z]+/g, '-')}`);
    await tap(page, 'pausedBanner', 'the paused banner');
    const going = await waitFor(page, `a tap on the banner goes on after ${what}`,
                                s => !s.paused && s.time > held.time, 10);
    check(going !== null, `a tap goes on after ${what}`);
  }
  await tap(page, 'startWave', 'the start-wave button before the pauses');
  if (await waitFor(page, 'the wave walks', s => s.gameState === 'ENEMY_MOVING', 20)) {
    await holdsAndGoesOn('the page is hidden', () => setHidden(true), () => setHidden(false));
    await holdsAndGoesOn('the phone turns upright',
                         () => page.setViewportSize({ width: 390, height: 844 }),
                         () => page.setViewportSize({ width: 844, height: 390 }));
  }
  check(phone.problems.length === 0,
        `no console error in the match (${phone.problems.join(' | ') || 'none'})`);

  // The page is closed in the middle of a wave and opened again: the match goes on from its
  // save at the same wave, with the same coins and health.
  {
    const before = await waitFor(page, 'a wave to leave', s => s.gameState === 'ENEMY_MOVING' ||
                                 s.gameState === 'IDLE', 5);
    if (before && before.gameState !== 'ENEMY_MOVING') {
      await tap(page, 'startWave', 'the start-wave button before closing');
      await waitFor(page, 'the wave walks before closing', s => s.gameState === 'ENEMY_MOVING', 20);
    }
    await page.waitForTimeout(1500);
    await setHidden(true);
    const left = await waitFor(page, 'the hidden page pauses and saves', s => s.paused, 10);
    await page.waitForTimeout(500);  // the page's storage takes the save
    const reopened = await phone.context.newPage();
    reopened.on('console', m => { if (m.type() === 'error') phone.problems.push(m.text()); });
    await page.close();
    await reopened.goto(`${address}?seed=${seed}`);
    await reopened.waitForFunction(() => document.body.dataset.ready === '1', null,
                                   { timeout: 120000 });
    const menuAgain = await waitFor(reopened, 'the menu offers to continue', s => s.continueShown, 20);
    await shot(reopened, 'phone-continue-menu');
    if (menuAgain && left && await tap(reopened, 'button Btn_Continue', 'the Continue button')) {
      const resumed = await waitFor(reopened, 'the saved match opens, paused',
                                    s => s.scene === 'GameScene' && s.paused, 30);
      if (resumed) {
        check(resumed.wave === left.wave && resumed.coins === left.coins && resumed.hp === left.hp,
              `the match goes on where it was left (wave ${resumed.wave}/${left.wave}, coins ` +
              `${resumed.coins}/${left.coins}, health ${resumed.hp}/${left.hp})`);
        await shot(reopened, 'phone-continued');
      }
    }
    page = reopened;
  }

  // The phone is turned upright and back: the drawing follows the screen.
  await page.setViewportSize({ width: 390, height: 844 });
  const turned = await waitFor(page, 'the game follows the phone turned upright',
                                s => s.width === 1170 && s.height === 2532, 10);
  check(turned !== null, 'turned upright, the game draws at 1170 x 2532');
  await page.setViewportSize({ width: 844, height: 390 });
  const back = await waitFor(page, 'the game follows the phone turned back',
                             s => s.width === 2532 && s.height === 1170, 10);
  check(back !== null, 'turned back, the game draws at 2532 x 1170');

  // The browser takes the GPU away: the page says so, and reloads the game when it is back.
  await page.evaluate(() => {
    window.lostContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    window.lostContext.loseContext();
  });
  await page.waitForTimeout(500);
  const told = await page.evaluate(() => document.getElementById('message').textContent);
  check(/graphics were lost/.test(told), `a lost WebGL context is reported ("${told}")`);
  await shot(page, 'phone-9-context-lost');
  const reloaded = page.waitForEvent('load', { timeout: 60000 });
  await page.evaluate(() => window.lostContext.restoreContext());
  await reloaded;
  await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 120000 });
  check((await probe(page, 'state')).scene === 'MainMenuScene',
        'the game comes back at its menu when the context is restored');
  await phone.context.close();

  // A browser that refuses storage: the game plays on and says once that the match cannot be
  // kept.
  {
    const refused = await browser.newContext({ viewport: { width: 844, height: 390 },
                                               deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await refused.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new Error('storage refused'); } });
    });
    const private_ = await refused.newPage();
    const refusedProblems = [];
    private_.on('console', m => { if (m.type() === 'error') refusedProblems.push(m.text()); });
    await private_.goto(`${address}?seed=${seed}`);
    await private_.waitForFunction(() => document.body.dataset.ready === '1', null,
                                   { timeout: 120000 });
    const told = await waitFor(private_, 'the menu says the match cannot be kept',
                               s => /cannot be kept/.test(s.saveNotice || ''), 20);
    check(told !== null, `storage refused is told once (${told ? told.saveNotice : 'no notice'})`);
    await shot(private_, 'phone-storage-refused');
    await tap(private_, 'button Btn_GameStart', 'Start without storage');
    const plays = await waitFor(private_, 'the match opens without storage',
                                s => s.scene === 'GameScene' && !s.loading, 60);
    check(plays !== null, 'without storage the game plays on');
    check(refusedProblems.length === 0,
          `no console error without storage (${refusedProblems.join(' | ') || 'none'})`);
    await refused.close();
  }

  // Pictures of the map under a thumb, set up by commands as the app's --script would: three
  // islands with the wave waiting beyond them, a sniper tower's wide range framed; a raised
  // tower card; and a hand of several cards.
  {
    const pictures = await openPhone({ width: 844, height: 390 }, true, 'seed=3&scene=GameScene');
    const p = pictures.page;
    await waitFor(p, 'the match opens for the pictures',
                  s => s.scene === 'GameScene' && !s.loading && s.gameState === 'IDLE', 60);
    await p.waitForTimeout(2500);  // the home island rises
    if (await probe(p, 'button Btn_Skip')) await tap(p, 'button Btn_Skip', 'the guidance\'s Skip');
    const command = async line =>
      check((await probe(p, `do ${line}`)) === true, `the picture's command "${line}" is taken`);
    await tap(p, 'handCard', "the hand's tower card");
    await p.waitForTimeout(600);
    await shot(p, 'phone-card-raised');
    await tap(p, 'handCard', 'the raised card, put back');
    for (const line of ['set coin 100000', 'set wave 5', 'explore 0']) await command(line);
    await p.waitForTimeout(2000);
    await command('explore 0');
    await p.waitForTimeout(2000);
    for (const line of ['build 8 0 0 0 0', 'build 5 0 -1 1 5', 'build 2 -1 -1 5 5',
                        'tap-cell 0 0 0 0']) {
      await command(line);
    }
    await p.waitForTimeout(1500);
    await shot(p, 'phone-three-islands');
    await command('tap-cell 0 0 0 0');
    for (let i = 0; i < 4; ++i) {
      await command('draw');
      await p.waitForTimeout(400);
      await command('take 0');
      await p.waitForTimeout(400);
    }
    await p.waitForTimeout(600);
    await shot(p, 'phone-hand');
    check(pictures.problems.length === 0,
          `no console error in the pictures' match (${pictures.problems.join(' | ') || 'none'})`);
    await pictures.context.close();
  }

  // Portrait: what an upright phone shows.
  const upright = await openPhone({ width: 390, height: 844 });
  await upright.page.waitForTimeout(500);
  const portrait = await shot(upright.page, 'phone-portrait');
  check((await colourCount(upright.page, portrait)) > 5, 'the upright phone is drawn');
  check(upright.problems.length === 0,
        `no console error upright (${upright.problems.join(' | ') || 'none'})`);
  await upright.context.close();

  // A desktop browser: the mouse plays too.
  const desktop = await openPhone({ width: 1280, height: 720 }, false);
  const start = await probe(desktop.page, 'button Btn_GameStart');
  if (check(start !== null, 'the Start button shows on a desktop')) {
    await desktop.page.mouse.click(start.x, start.y);
    await waitFor(desktop.page, 'a mouse click on Start opens a match',
                  s => s.scene === 'GameScene' && !s.loading, 60);
  }
  check(desktop.problems.length === 0,
        `no console error on a desktop (${desktop.problems.join(' | ') || 'none'})`);
  await desktop.context.close();

  // What a phone downloads, as served compressed.
  report.download = {};
  for (const file of ['skerry.wasm', 'skerry.data', 'skerry.js', 'index.html']) {
    const bytes = readFileSync(join(site, file));
    report.download[file] = { bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  }
} finally {
  await browser.close();
  server.close();
}

writeFileSync(join(out, 'report.json'), JSON.stringify(report, null, 2) + '\n');
console.log(JSON.stringify(report, null, 2));
if (failures.length > 0) {
  console.error(`${failures.length} browser check(s) failed`);
  process.exit(1);
}
console.log('the browser play passed');
