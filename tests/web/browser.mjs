// What the web tests and figures share: a static server over the pages, Debian's headless Chromium started
// through puppeteer-core with the flags that give it WebGL 2 (SwiftShader) and Web Audio without a sound card,
// and helpers that read the page's state.
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".json": "application/json",
  ".png": "image/png", ".mp3": "audio/mpeg",
};

// Serves `folder` on a free port of 127.0.0.1 and starts the browser; close() ends both. Files are served
// without any caching header, as a plain static server does, but under these first folders of the address:
//   /cache-heuristic/...  with the file's time as Last-Modified and nothing else, as Python's http.server serves
//                         (browsers then keep a file for a tenth of its age without asking);
//   /cache-max-age/...    with Cache-Control: max-age=600 as well;
//   /cache-deployed/...   as the deployers' guide asks: index.html with Cache-Control: no-cache, the rest as
//                         /cache-max-age/;
//   /cut/...              with the whole file's Content-Length, but the connection cut after half its bytes
//                         (but for HTML pages, served whole).
// The cache folders answer a conditional request (If-Modified-Since) with 304 while the file is unchanged.
export async function startBrowser(folder, chromium = "/usr/bin/chromium-headless-shell") {
  const server = createServer((request, response) => {
    const address = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const mode = /^\/(cache-heuristic|cache-max-age|cache-deployed|cut)\//.exec(address)?.[1];
    const name = path.normalize(mode ? address.slice(mode.length + 1) : address).replace(/^(\.\.[/\\])+/, "");
    let body, modified;
    try {
      body = readFileSync(path.join(folder, name));
      modified = new Date(Math.floor(statSync(path.join(folder, name)).mtimeMs / 1000) * 1000);
    } catch {
      response.writeHead(404);
      response.end();
      return;
    }
    const headers = { "Content-Type": types[path.extname(name)] || "application/octet-stream" };
    if (mode === "cut" && path.extname(name) !== ".html") {
      response.writeHead(200, { ...headers, "Content-Length": body.length });
      response.write(body.subarray(0, body.length >> 1), () => setTimeout(() => response.destroy(), 100));
      return;
    }
    if (mode && mode !== "cut") {
      headers["Last-Modified"] = modified.toUTCString();
      if (mode !== "cache-heuristic")
        headers["Cache-Control"] = mode === "cache-deployed" && path.extname(name) === ".html" ? "no-cache" : "max-age=600";
      const since = Date.parse(request.headers["if-modified-since"] ?? "");
      if (since >= modified.getTime()) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
    }
    response.writeHead(200, headers);
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const profile = mkdtempSync(path.join(tmpdir(), "lumaret-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: "shell",
    userDataDir: profile,
    args: [
      "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
      "--no-sandbox", "--disable-background-networking", "--no-first-run", "--disable-component-update",
      "--disable-sync",
    ],
  });
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    browser,
    origin,
    // A new tab of `size` (960 by 720 unless given) on `show`'s page with `query`, its console collected in
    // `messages`. `network`, when given, throttles the tab's network from the first request on:
    // { mbits: download and upload in Mbit/s, latency: ms added to each request }. `before`, when given, runs in
    // the tab before the page's own scripts (page.evaluateOnNewDocument).
    async open(show, query = "", size = { width: 960, height: 720 }, { network, before } = {}) {
      const page = await browser.newPage();
      await page.setViewport(size);
      const messages = [];
      page.on("console", (message) => messages.push(`${message.type()}: ${message.text()}`));
      page.on("pageerror", (error) => messages.push(`pageerror: ${error.message}`));
      // A tab whose renderer crashed answers nothing: every call then waits for the protocol's timeout (minutes).
      // Closing it makes them fail at once, and the crash is named among the page's problems.
      page.on("error", (error) => {
        messages.push(`pageerror: the tab crashed (${error.message})`);
        page.close().catch(() => {});
      });
      if (network) {
        const client = await page.createCDPSession();
        await client.send("Network.enable");
        const bytesPerSecond = (network.mbits * 1e6) / 8;
        await client.send("Network.emulateNetworkConditions", {
          offline: false, latency: network.latency, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond,
        });
      }
      if (before) await page.evaluateOnNewDocument(before);
      await page.goto(`${origin}/${show}/index.html${query}`);
      return { page, messages };
    },
    // Opens `show`'s page and starts the show with "Demo", the box unticked first (a headless browser has no
    // screen to fill); resolves once the page shows the show. `before` runs in the tab before the page's scripts.
    async startShow(show, size, before) {
      const opened = await this.open(show, "", size ?? undefined, { before });
      await waitForState(opened.page, "start");
      await clickText(opened.page, "Fullscreen?");
      await clickText(opened.page, "Demo");
      await waitForState(opened.page, "show");
      return opened;
    },
    async close() {
      await browser.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Console lines that tell of a failure: the program's errors (a shader that failed among them), the browser's
// WebGL messages, errors of the page's scripts.
export const problems = (messages) => messages.filter((line) => /OF_LOG_(ERROR|FATAL)|WebGL|GL_INVALID|^pageerror|^error:/.test(line));

// The page's state: body's data-lumaret ("loading", "start", "waiting", "show", "ended", "lost", "failed", "still",
// "no-still").
export const state = (page) => page.evaluate(() => document.body.dataset.lumaret);
export async function waitForState(page, wanted, timeout = 60000) {
  await page.waitForFunction((s) => document.body.dataset.lumaret === s, { timeout, polling: 50 }, wanted);
}
// Clicks the middle of the start screen's control or line whose text is `text`.
export async function clickText(page, text) {
  const box = await page.evaluate((t) => {
    const element = [...document.querySelectorAll("#start > *")].find((e) => e.textContent === t);
    const r = element.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  }, text);
  await page.mouse.click(box.x, box.y);
}
// The show's script time (seconds, as of the latest update) and the frames drawn in its current run.
export const scriptTime = (page) => page.evaluate(() => Module._lumaret_script_time());
export const framesDrawn = (page) => page.evaluate(() => Module._lumaret_frames_drawn());

// Runs in a tab before the page's scripts (the `before` of open and startShow): records in globalThis.lumaretFrames,
// after each animation frame of the show, the page's time (performance.now, ms), the script time and whether the
// frame drew its picture after it had read the music's clock in that same frame (null when it drew nothing or
// did not read the clock).
export function watchFrames() {
  const frames = globalThis.lumaretFrames = [];
  const request = globalThis.requestAnimationFrame.bind(globalThis);
  let current = null;
  const clock = () => globalThis.lumaretSound && [...globalThis.lumaretSound.clocks.values()][0];
  globalThis.requestAnimationFrame = (callback) => request((time) => {
    current = { readBefore: clock()?.lastRead, drewAfterRead: null };
    try {
      callback(time);
    } finally {
      const frame = current;
      current = null;
      if (globalThis.Module?._lumaret_script_time && frame.readBefore !== undefined)
        frames.push({ at: performance.now(), scriptTime: Module._lumaret_script_time(), drewAfterRead: frame.drewAfterRead });
    }
  });
  for (const name of ["drawArrays", "drawElements"]) {
    const draw = WebGL2RenderingContext.prototype[name];
    WebGL2RenderingContext.prototype[name] = function (...options) {
      if (current && current.drewAfterRead === null) current.drewAfterRead = clock()?.lastRead !== current.readBefore;
      return draw.apply(this, options);
    };
  }
}
