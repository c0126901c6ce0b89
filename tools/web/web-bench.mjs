// The browser build's numbers: the busy frame of the bench fixture in headless Chromium (wasm),
// the first frame of the page after it starts loading, and the page's download size compressed
// as a server would send it (gzip). `node web-bench.mjs PAGE_DIR [FRAMES]` prints one JSON line.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Browser } from './cdp.mjs';
import { serve } from './serve.mjs';

const [pageDir, frames = '3000'] = process.argv.slice(2);
const server = await serve(pageDir, 0);
const browser = await Browser.launch();
const out = {};
try {
  const bench = await browser.newPage(`http://127.0.0.1:${server.port}/bench/index.html?frames=${frames}`);
  out.wasm = JSON.parse(await bench.waitFor('Module.benchResult', 600, 'the busy frame result'));
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 720, deviceScaleFactor: 1, mobile: true });
  await page.goto(`http://127.0.0.1:${server.port}/index.html`);
  out.firstFrameMs = Math.round(await page.waitFor('Module.nightpawFirstFrameAt', 60, 'the first frame'));
  let raw = 0, gz = 0;
  for (const f of ['index.html', 'nightpaw.js', 'nightpaw.wasm', 'nightpaw.data']) {
    const bytes = readFileSync(join(pageDir, f));
    raw += bytes.length;
    gz += gzipSync(bytes, { level: 9 }).length;
  }
  out.downloadBytes = raw;
  out.downloadGzipBytes = gz;
  console.log(JSON.stringify(out));
} finally {
  await browser.close();
  await server.close();
}
