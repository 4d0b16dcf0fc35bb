// What the web tests and figures share: a static server over the pages, Debian's headless Chromium started
// through puppeteer-core with the flags that give it WebGL 2 (SwiftShader) and Web Audio without a sound card,
// and helpers that read the page's state.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".json": "application/json",
  ".png": "image/png", ".mp3": "audio/mpeg",
};

// Serves `folder` on a free port of 127.0.0.1 and starts the browser; close() ends both.
export async function startBrowser(folder, chromium = "/usr/bin/chromium-headless-shell") {
  const server = createServer((request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    try {
      const body = readFileSync(path.join(folder, name));
      response.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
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
