// The browser build played in headless Chromium, by touch, as a player would on a 1280 x 720
// landscape phone screen: the first launch's story slides closed, the menu, the play button (a
// mouse click: the mouse is finger 0), a drag on the stick and a tap on the shot button, then no
// more input until the cat is caught, the continue offer runs out and the result window opens. Screenshots of the menu, the road and the result
// go to OUT_DIR. Then the page is reloaded and the record must still be there (the store kept in
// the browser's IndexedDB).
//
//   node tools/web/web-test.mjs PAGE_DIR OUT_DIR
//
// Prints one line per step and a JSON summary; exit status 1 (with what failed) on any failure.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser, sleep } from './cdp.mjs';
import { serve } from './serve.mjs';

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: node web-test.mjs PAGE_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const W = 1280, H = 720;
const log = (s) => console.log(`web-test: ${s}`);
const state = (page) => page.eval('Module.nightpawState ? JSON.parse(Module.nightpawState) : null');
const check = (ok, what) => { if (!ok) throw new Error(what); };

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', { width: W, height: H, deviceScaleFactor: 1, mobile: true });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.goto(url);
  return page;
}

async function shot(page, name) {
  const file = join(outDir, name);
  writeFileSync(file, await page.screenshot());
  log(`screenshot ${file}`);
}

async function run() {
  const server = await serve(pageDir, 0);
  const url = `http://127.0.0.1:${server.port}/index.html?seed=7`;
  log(`serving ${pageDir} on port ${server.port}`);
  const browser = await Browser.launch();
  let page;
  const summary = {};
  try {
    page = await openPage(browser, url);
    await page.waitFor('Module.nightpawFirstFrameAt', 60, 'the first frame');
    summary.firstFrameMs = Math.round(await page.eval('Module.nightpawFirstFrameAt'));
    log(`first frame ${summary.firstFrameMs} ms after the page started loading`);
    await page.waitFor('Module.nightpawState && JSON.parse(Module.nightpawState).scene === "menu"', 30, 'the menu');
    check(await page.eval('Module.nightpawAudio === undefined'), 'audio opened before any touch');

    // The first launch opens the story slides: three taps on the forward arrow close them.
    await sleep(1000);
    for (let i = 0; i < 3; ++i) {
      await page.tap(1210, 330);
      await sleep(400);
    }
    summary.audio = await page.eval('Module.nightpawAudio');
    check(summary.audio !== undefined, 'the first touch did not start the audio');
    log(`audio after the first touch: ${summary.audio}`);
    await sleep(600);
    await shot(page, 'menu.png');

    await page.click(640, 537);  // the play button, with the mouse (finger 0)
    await page.waitFor('JSON.parse(Module.nightpawState).scene === "play"', 20, 'the play scene');
    log('play scene');
    // A drag on the stick for a few seconds (the first-run tutorial's first step), then a tap on
    // the shot button.
    // The tutorial's first step pauses the run a moment after it starts, until the finger drags.
    await page.waitFor('JSON.parse(Module.nightpawState).state === "paused"', 20, 'the tutorial');
    await page.touch('touchStart', 180, 560);
    for (let i = 0; i < 70; ++i) {
      await sleep(50);
      await page.touch('touchMove', 180 + (i % 20) * 3, 560);
    }
    await page.touch('touchEnd', 200, 560);
    await sleep(1000);
    await page.tap(1207, 683);
    // Without further input the hunter catches the cat a few seconds later (sooner in wall time
    // the faster the page draws), so the road is looked at as soon as the run is under way.
    const underWay = '(s => s.state === "running" && s.distance > 0)(JSON.parse(Module.nightpawState))';
    try {
      await page.waitFor(underWay, 5, 'the run under way');
    } catch (e) {
      check(false, `the run is not under way: ${JSON.stringify(await state(page))}`);
    }
    await shot(page, 'road.png');

    // No more input: the cat is caught, the continue offer runs out, the result window opens.
    await page.waitFor('JSON.parse(Module.nightpawState).state === "result"', 240, 'the result window');
    await sleep(1500);
    await shot(page, 'result.png');
    const result = await state(page);
    summary.distance = result.distance;
    summary.record = result.Score;
    check(result.Score > 0 && result.Score === result.distance, `no record kept: ${JSON.stringify(result)}`);
    check(await page.eval('Module.nightpawStoreSyncs') > 0, 'the store was never written back');
    log(`result window: distance ${result.distance}, record ${result.Score}, frame ${result.frames}`);
    // Each commit is written back by itself: once the last write-back is done, a reload finds
    // the record.
    await page.waitFor('Module.nightpawStoreIdle()', 20, 'the store written back');

    await page.send('Page.reload', { ignoreCache: true });
    await sleep(500);
    await page.waitFor('Module.nightpawState && JSON.parse(Module.nightpawState).scene === "menu"', 60,
                       'the menu after the reload');
    const again = await state(page);
    summary.recordAfterReload = again.Score;
    summary.storeAfterReload = again.store;
    check(again.Score === result.Score, `the record was not kept over the reload: ${again.Score}, not ${result.Score}`);
    check(again.store === 'ok', `the store after the reload is "${again.store}"`);
    log(`after the reload the record is ${again.Score}`);

    // Hiding the page flushes the store and writes it back (a phone leaving the browser).
    await page.waitFor('Module.nightpawStoreIdle()', 20, 'the store written back');
    const syncs = await page.eval('Module.nightpawStoreSyncs');
    await page.eval('Module._nightpaw_page_hidden(), true');
    await page.waitFor(`Module.nightpawStoreSyncs > ${syncs}`, 20, 'the store written back on hiding');
    const errors = page.console.filter((l) => /exception|Aborted|RuntimeError/.test(l));
    check(errors.length === 0, `the page reported errors:\n  ${errors.join('\n  ')}`);
    summary.ok = true;
    console.log(JSON.stringify(summary));
  } catch (e) {
    if (page) {
      try { await shot(page, 'failure.png'); } catch { /* the page is gone */ }
      console.error('web-test: page console (last lines):\n  ' + page.console.slice(-30).join('\n  '));
    }
    console.error(`web-test: FAILED: ${e.message}`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    await server.close();
  }
}

await run();
