// The web build in a real browser: Debian's chromium, headless, driven by playwright-core, as a
// phone (portrait viewport, touch). Loads the page, accepts the consent form, closes the app-open
// ad, taps "TAP TO RUN", steers stage 1 with a finger drag to its end panel, goes on through the
// reward screens, reloads and finds the next stage kept, then hides the tab (the game pauses) and
// shows it again. Screenshots of each step go to the folder given as the second argument.
//
//   node tests/web/browser_test.mjs build/web /tmp/shots   (scripts/web-browser-test.sh runs it)
import {createServer} from 'node:http';
import {readFile, mkdir} from 'node:fs/promises';
import {extname, join, resolve} from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(import.meta.url);
const {chromium} = require(process.env.HH_PLAYWRIGHT || 'playwright-core');

const site = resolve(process.argv[2] || 'build/web');
const shots = resolve(process.argv[3] || 'build/web/browser-test');
const kPhone = {width: 390, height: 844};  // CSS pixels, portrait
const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};

// The page's warnings and errors, shown with a failure (a failed save or load says why there).
const pageWarnings = [];

function fail(message) {
  console.error(`browser test: FAILED: ${message}`);
  for (const line of pageWarnings.slice(-20)) console.error(`  page: ${line}`);
  process.exit(1);
}

// A static server for the build folder on a free localhost port.
async function serve() {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const file = join(site, path === '/' ? 'index.html' : path);
    if (!file.startsWith(site)) return response.writeHead(403).end();
    try {
      const body = await readFile(file);
      response.writeHead(200, {'Content-Type': kTypes[extname(file)] || 'application/octet-stream'}).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return server;
}

const probe = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._hh_web_probe())));

async function waitFor(page, what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const state = await probe(page).catch(() => null);
    if (state && test(state)) return state;
    if (Date.now() > until) fail(`${what} did not happen in ${seconds} s (last state ${JSON.stringify(state)})`);
    await page.waitForTimeout(100);
  }
}

async function load(page, url, step) {
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.hhFirstFrameMs > 0, null, {timeout: 60000});
  const firstFrame = await page.evaluate(() => Module.hhFirstFrameMs);
  // A first start asks for consent over the loading screen; the app-open ad follows the loading
  // screen. The player answers the one and closes the other once its close button shows.
  const until = Date.now() + 60000;
  for (;;) {
    const state = await probe(page).catch(() => null);
    if (state && state.scene === 'GameScene' && state.run === 'Ready' && !state.overlay) break;
    if (Date.now() > until) fail(`the stage screen did not come (last state ${JSON.stringify(state)})`);
    for (const name of ['accept', 'close']) {
      const at = await overlayControl(page, name);
      if (!at) continue;
      await page.screenshot({path: join(shots, `0-${step.replace('.png', '')}-${name}.png`)});
      await page.touchscreen.tap(at.x, at.y);
      break;
    }
    await page.waitForTimeout(300);
  }
  await page.waitForTimeout(500);  // the stage screen's fade-in
  await page.screenshot({path: join(shots, step)});
  return {firstFrame, loadMs: Date.now() - started};
}

// "TAP TO RUN" is found where the stage screen put it (on an app start, once the title has given
// way to it), then tapped with a finger.
async function tapToRun(page) {
  let at = null;
  for (const until = Date.now() + 10000; !at && Date.now() < until;) {
    at = await button(page, 'StartButton');
    if (!at) await page.waitForTimeout(200);
  }
  if (!at) fail('the stage screen shows no "TAP TO RUN" button');
  await page.touchscreen.tap(at.x, at.y);
  await waitFor(page, 'the run after "TAP TO RUN"', (s) => s.run === 'Running', 10);
}

let runStats = null;  // the frame figures of a second in mid-run

// One finger on the canvas, swept left and right by touch events, until the end panel is up.
async function steerToTheEnd(page) {
  const box = await page.locator('#canvas').boundingBox();
  const cdp = await page.context().newCDPSession(page);
  const y = box.y + box.height * 0.7;
  const at = (x) => [{x: box.x + box.width * x, y, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: at(0.5)});
  let x = 0.5, direction = 1, midRun = false;
  const until = Date.now() + 240000;
  runStats = null;
  for (;;) {
    x += direction * 0.04;
    if (x > 0.8 || x < 0.2) direction = -direction;
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: at(x)});
    await page.waitForTimeout(50);
    const state = await probe(page);
    if (!midRun && Date.now() > until - 230000) {
      await page.screenshot({path: join(shots, '2-drag-steering.png')});
      midRun = true;
    } else if (midRun && !runStats && Date.now() > until - 225000) {
      runStats = await page.evaluate(() => Module.hhStats);
    }
    if (state.stageClear || state.stageLost) break;
    if (Date.now() > until) fail(`stage 1 did not end in 240 s (state ${JSON.stringify(state)})`);
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await page.waitForTimeout(800);  // the panel's entrance
  await page.screenshot({path: join(shots, '3-stage-end.png')});
  return probe(page);
}

// A button's centre on the page, when it is shown and pressable.
async function button(page, name) {
  const at = await page.evaluate((n) => JSON.parse(Module.ccall('hh_web_button', 'string', ['string'], [n])), name);
  if (!at.shown) return null;
  const box = await page.locator('#canvas').boundingBox();
  return {x: box.x + at.x, y: box.y + at.y};
}

// The same for a control of the service overlay on screen (consent form, full-screen ad).
async function overlayControl(page, name) {
  const at = await page.evaluate(
    (n) => JSON.parse(Module.ccall('hh_web_overlay_control', 'string', ['string'], [n])), name);
  if (!at.shown) return null;
  const box = await page.locator('#canvas').boundingBox();
  return {x: box.x + at.x, y: box.y + at.y};
}

// From the end panel on as a player goes: claim the card, go on through the card pack screens,
// until the next stage is saved and written to the browser's storage.
const kOnwards = ['Claim', 'Continue', 'TakeBonus', 'BonusNoThanks', 'Open', 'ClaimCard', 'PackNoThanks'];
async function goOn(page, before) {
  const until = Date.now() + 60000;
  for (;;) {
    const state = await probe(page);
    // Reloading is safe once the saved stage is in the browser's storage: a write-back started
    // after it and finished, with nothing changed since.
    if (state.savedStage > before.savedStage && state.saveWrites > before.saveWrites && state.saveSettled) return state;
    if (Date.now() > until) fail(`the next stage was not saved (state ${JSON.stringify(state)})`);
    for (const name of kOnwards) {
      const at = await button(page, name);
      if (!at) continue;
      await page.touchscreen.tap(at.x, at.y);
      break;
    }
    await page.waitForTimeout(700);
  }
}

await mkdir(shots, {recursive: true});
const server = await serve();
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.HH_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
let exitCode = 0;
try {
  const context = await browser.newContext({viewport: kPhone, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'warning' || m.type() === 'error') pageWarnings.push(m.text());
    if (process.env.HH_BROWSER_LOG) console.log(`page: ${m.text()}`);
  });

  const first = await load(page, url, '1-stage-screen.png');
  const before = await probe(page);
  // A sweeping finger clears stage 1 nearly always; a lost run is retried as a player would.
  let end = null;
  for (let attempt = 1; attempt <= 3; ++attempt) {
    await tapToRun(page);
    end = await steerToTheEnd(page);
    if (end.stageClear) break;
    console.log(`browser test: run ${attempt} was lost; trying again`);
    const retry = await button(page, 'Restart');
    if (!retry) fail('the lost panel has no "try again" button');
    await page.touchscreen.tap(retry.x, retry.y);
    await waitFor(page, 'the stage screen after trying again', (s) => s.run === 'Ready', 30);
    await page.waitForTimeout(500);
  }
  if (!end.stageClear) fail(`stage 1 was not cleared in three runs (state ${JSON.stringify(end)})`);
  const kept = await goOn(page, before);
  await page.screenshot({path: join(shots, '3b-next-stage-saved.png')});
  await page.reload();
  const again = await load(page, url, '4-after-reload.png');
  const after = await probe(page);
  // A hidden tab pauses the game, as a phone's home button does; showing it again resumes.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hidden = await probe(page);
  await setHidden(false);
  await page.waitForTimeout(200);
  const shownAgain = await probe(page);
  if (!hidden.paused || shownAgain.paused) {
    fail(`hiding the tab did not pause and resume the game (${hidden.paused}, ${shownAgain.paused})`);
  }
  if (errors.length) fail(`page errors: ${errors.join('; ')}`);
  const frames = runStats
    ? `frame interval ${runStats.intervalMs.toFixed(1)} ms, game work ${runStats.workMs.toFixed(1)} ms a frame`
    : 'no frame figures (the run was short)';
  console.log(`browser test: first frame ${first.firstFrame.toFixed(0)} ms after navigation start ` +
              `(${again.firstFrame.toFixed(0)} ms on reload); while steering ${frames}, ` +
              `at ${kPhone.width}x${kPhone.height} CSS px x2`);
  console.log(`browser test: stage ${before.stage} -> STAGE CLEAR -> stage ${kept.savedStage} saved ` +
              `-> after reload stage ${after.stage}`);
  if (after.stage !== kept.savedStage || after.savedStage !== kept.savedStage) {
    fail(`the progress was not kept (stage ${after.stage} after the reload; before it ${JSON.stringify(kept)}, ` +
         `after it ${JSON.stringify(after)})`);
  }
  console.log('browser test: passed');
} catch (e) {
  console.error(e);
  exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(exitCode);
