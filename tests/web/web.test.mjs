// The browser build in Debian's headless Chromium, driven through the DevTools protocol by puppeteer-core
// (browser.mjs). scripts/test-web prepares what this reads from the environment:
//   LUMARET_WEB_PAGES   a folder with the page of the shipped show (shipped/), of the fixture shows (short/,
//                       broken/, undecodable/, empty/) and of broken copies of the page (truncated-data/,
//                       no-wasm/, html-wasm/, truncated-wasm/, no-music/, stale-index/), each a copy of dist/web
//   LUMARET_STILLS      a folder with lumaret-capture's stills of the shipped show, still-<seconds>.png
//   LUMARET_CHROMIUM    the browser to start
// Nothing here waits for a number of frames: headless WebGL runs at a few frames a second, so every wait is for a
// state of the page, and times are read from the show's own clock.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, afterEach, before, describe, test } from "node:test";
import { PNG } from "pngjs";
import { clickText, framesDrawn, problems, scriptTime, startBrowser, state, waitForState, watchFrames } from "./browser.mjs";

const pages = process.env.LUMARET_WEB_PAGES;
const stills = process.env.LUMARET_STILLS;

// The stills compared, and how far the browser's picture (SwiftShader) may stray from llvmpipe's.
const stillSeconds = ["4", "30.2", "57", "70", "96"];
const minimumPsnr = Number(process.env.LUMARET_STILL_MIN_PSNR || 36);
const maximumPixelsOff = Number(process.env.LUMARET_STILL_MAX_OFF || 0.015);  // share of pixels off by more than 10 %

let session;
let browser;
const open = (show, query) => session.open(show, query);

before(async () => {
  session = await startBrowser(pages, process.env.LUMARET_CHROMIUM);
  browser = session.browser;
});
// A test that failed half-way leaves its page running the show: close every tab, so the next test has the machine.
afterEach(async () => {
  for (const page of await browser.pages()) await page.close();
});
after(async () => session?.close());

describe("the shipped show", () => {
  test("the start screen shows the dialog's texts, the box ticked; its address opens in a new tab, \"Die\" ends", async () => {
    const { page, messages } = await open("shipped");
    await waitForState(page, "start");
    const texts = await page.$$eval("#start > *", (elements) => elements.map((e) => e.textContent));
    for (const text of ["Corvessa 2012", "Lumaret by Vesmar", "Fullscreen?", "Demo", "Die"]) assert.ok(texts.includes(text), text);
    assert.ok(await page.$eval("#fullscreen", (e) => e.checked));
    const address = texts.find((t) => t.startsWith("https://"));
    const opened = browser.waitForTarget((target) => target.url() === address, { timeout: 10000 });
    await clickText(page, address);
    const tab = await opened;
    await (await tab.page())?.close();
    assert.equal(await state(page), "start");
    // "Die" ends: the start screen goes, and the page offers it again.
    await clickText(page, "Die");
    await waitForState(page, "ended", 10000);
    assert.equal(await page.$eval("#start", (e) => e.hidden), true);
    assert.match(await page.$eval("#status", (e) => e.textContent), /Lumaret has ended/);
    assert.equal(await page.$eval("#again", (e) => getComputedStyle(e).display !== "none" && e.textContent), "Back to the start screen");
    assert.deepEqual(problems(messages), []);
  });

  test("Demo starts the show; its clock moves with the audio; Escape brings back the start screen", async () => {
    const { page, messages } = await open("shipped");
    await waitForState(page, "start");
    await clickText(page, "Fullscreen?");  // the headless browser has no screen to fill
    assert.ok(!(await page.$eval("#fullscreen", (e) => e.checked)));
    await clickText(page, "Demo");
    await waitForState(page, "show");
    assert.equal(await page.$eval("#start", (e) => e.hidden), true);
    // The clock starts with the music. Each update reads the clock, which notes the audio as heard at that
    // moment: between two reads a few seconds apart the clock must have moved as the audio did, and the script
    // time must be what was read, however few frames the browser draws.
    const lastRead = () => page.evaluate(() => {
      const read = [...lumaretSound.clocks.values()][0].lastRead;
      return read && { ...read, scriptTime: Module._lumaret_script_time() };
    });
    await page.waitForFunction(() => Module._lumaret_script_time() > 0.5, { timeout: 60000, polling: 100 });
    const first = await lastRead();
    await page.waitForFunction((heard) => [...lumaretSound.clocks.values()][0].lastRead.heardSeconds > heard + 2,
      { timeout: 60000, polling: 100 }, first.heardSeconds);
    const second = await lastRead();
    assert.equal(await page.evaluate(() => lumaretSound.context.state), "running");
    const clockMoved = (second.positionMS - first.positionMS) / 1000, audioMoved = second.heardSeconds - first.heardSeconds;
    // The clock runs ahead of the audio's steps by at most one step between them (a few milliseconds here).
    assert.ok(Math.abs(clockMoved - audioMoved) < 0.1, `the clock moved ${clockMoved} s while the audio moved ${audioMoved} s`);
    for (const read of [first, second])
      assert.ok(Math.abs(read.scriptTime * 1000 - Math.trunc(read.positionMS)) < 1, JSON.stringify(read));
    assert.ok((await framesDrawn(page)) > 2);
    assert.equal(await page.evaluate(() => GLctx.getError()), 0);
    await page.keyboard.press("Escape");
    await waitForState(page, "start", 10000);
    assert.equal(await page.evaluate(() => [...lumaretSound.clocks.values()].filter((c) => c.source).length), 0,
      "the ended show's music stopped");
    assert.deepEqual(problems(messages), []);
  });

  test("each frame draws the script time it has just read from the music, not the one of the frame before", async () => {
    const { page, messages } = await session.startShow("shipped", null, watchFrames);
    await page.waitForFunction(() => lumaretFrames.filter((f) => f.drewAfterRead !== null).length >= 6,
      { timeout: 60000, polling: 100 });
    const frames = await page.evaluate(() => lumaretFrames.filter((f) => f.drewAfterRead !== null));
    const late = frames.filter((f) => !f.drewAfterRead);
    assert.equal(late.length, 0, `${late.length} of ${frames.length} frames drew before reading the clock`);
    assert.deepEqual(problems(messages), []);
  });

  test("an audio context the browser suspends mid-show: the show runs on in real time after 0.4 s, with the desktop's lines, and the music rejoins it", async () => {
    const { page, messages } = await session.startShow("shipped", null, watchFrames);
    await page.waitForFunction(() => Module._lumaret_script_time() > 1.5, { timeout: 60000, polling: 100 });
    // Another tab or app takes the sound.
    const suspended = await page.evaluate(async () => {
      await lumaretSound.context.suspend();
      return { at: performance.now(), scriptTime: Module._lumaret_script_time() };
    });
    await page.waitForFunction((t) => Module._lumaret_script_time() > t + 1.5, { timeout: 20000, polling: 100 }, suspended.scriptTime);
    const stopped = messages.filter((line) => line.includes("stopped taking sound"));
    assert.equal(stopped.length, 1, messages.join("\n"));
    assert.match(stopped[0], /OF_LOG_NOTICE: ofSoundPlayer: the sound device \(Web Audio\) stopped taking sound; the show runs on without it$/);
    // Past the stall, the script time moves as the page's clock does.
    await page.waitForFunction((at) => lumaretFrames.some((f) => f.at > at + 2500), { timeout: 20000, polling: 100 }, suspended.at);
    const coasting = await page.evaluate((at) => lumaretFrames.filter((f) => f.at > at + 600), suspended.at);
    const first = coasting[0], last = coasting.at(-1);
    const rate = (last.scriptTime - first.scriptTime) / ((last.at - first.at) / 1000);
    assert.ok(Math.abs(rate - 1) < 0.1, `the script time moved ${rate.toFixed(3)} s a second while the sound was suspended`);
    // The sound comes back: the music rejoins the show where it stands, and the clock follows the audio again.
    const resumed = await page.evaluate(async () => {
      await lumaretSound.context.resume();
      return Module._lumaret_script_time();
    });
    await page.waitForFunction(() => [...lumaretSound.clocks.values()][0].state === "playing", { timeout: 20000, polling: 100 });
    const again = messages.filter((line) => line.includes("plays again"));
    assert.equal(again.length, 1, messages.join("\n"));
    const rejoined = Number(/the music rejoins the show at ([\d.]+) s$/.exec(again[0])?.[1]);
    assert.ok(rejoined >= resumed - 0.01 && rejoined < resumed + 2, `rejoined at ${rejoined} s, resumed at ${resumed} s`);
    const heard = await page.evaluate(() => {
      const clock = [...lumaretSound.clocks.values()][0];
      return clock.lastRead?.heardSeconds ?? -1;
    });
    await page.waitForFunction((h) => ([...lumaretSound.clocks.values()][0].lastRead?.heardSeconds ?? -1) > h + 2,
      { timeout: 30000, polling: 100 }, heard);
    const [a, b] = await page.evaluate(async () => {
      const read = () => ({ ...[...lumaretSound.clocks.values()][0].lastRead });
      const a = read();
      await new Promise((resolve) => setTimeout(resolve, 1500));
      return [a, read()];
    });
    assert.ok(Math.abs((b.positionMS - a.positionMS) / 1000 - (b.heardSeconds - a.heardSeconds)) < 0.1, JSON.stringify([a, b]));
    // The picture never went back, through the stall and the return.
    const times = await page.evaluate(() => lumaretFrames.map((f) => f.scriptTime));
    for (let i = 1; i < times.length; ++i) assert.ok(times[i] >= times[i - 1], `frame ${i}: ${times[i - 1]} -> ${times[i]}`);
    assert.deepEqual(problems(messages), []);
  });

  for (const seconds of stillSeconds) {
    test(`the still at ${seconds} s matches lumaret-capture's`, async () => {
      const { page, messages } = await open("shipped", `?still=${seconds}`);
      await waitForState(page, "still", 120000);
      const dataUrl = await page.$eval("#canvas", (canvas) => canvas.toDataURL("image/png"));
      const web = PNG.sync.read(Buffer.from(dataUrl.split(",")[1], "base64"));
      const native = PNG.sync.read(readFileSync(path.join(stills, `still-${seconds}.png`)));
      assert.equal(web.width, native.width);
      assert.equal(web.height, native.height);
      const { psnr, off } = compare(web, native);
      process.stdout.write(`# still ${seconds} s: PSNR ${psnr.toFixed(2)} dB, ${(off * 100).toFixed(3)} % of pixels off by more than 10 %\n`);
      assert.ok(psnr >= minimumPsnr, `PSNR ${psnr.toFixed(2)} dB below ${minimumPsnr}`);
      assert.ok(off <= maximumPixelsOff, `${(off * 100).toFixed(3)} % of pixels off by more than 10 %`);
      assert.deepEqual(problems(messages), []);
      });
  }
});

// PSNR over the colour channels, and the share of pixels with a channel off by more than 10 % (25 of 255).
function compare(a, b) {
  let squared = 0, off = 0;
  const pixels = a.width * a.height;
  for (let i = 0; i < pixels; ++i) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = a.data[4 * i + c] - b.data[4 * i + c];
      squared += d * d;
      worst = Math.max(worst, Math.abs(d));
    }
    if (worst > 25.5) ++off;
  }
  const mse = squared / (pixels * 3);
  return { psnr: mse === 0 ? Infinity : 10 * Math.log10((255 * 255) / mse), off: off / pixels };
}

describe("fixture shows", () => {
  test("the show is letterboxed at 4:3 in the page, and the end of the script brings back the start screen", async () => {
    const { page, messages } = await session.startShow("short", { width: 1200, height: 600 });
    assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [1200, 600]);
    await page.waitForFunction(() => Module._lumaret_frames_drawn() > 2, { timeout: 60000, polling: 100 });
    // The 4:3 picture is 800 by 600 in the middle; the bands beside it have the border's grey (0.1: 25 of 255).
    const shot = PNG.sync.read(await page.screenshot({ type: "png" }));
    const pixel = (x, y) => [...shot.data.subarray(4 * (y * shot.width + x), 4 * (y * shot.width + x) + 3)];
    for (const x of [5, 195, 1005, 1195]) assert.deepEqual(pixel(x, 300), [25, 25, 25], `x ${x}`);
    for (const x of [205, 995]) assert.ok(pixel(x, 300).every((v) => v < 20), `x ${x}: ${pixel(x, 300)}`);
    await waitForState(page, "start", 60000);
    assert.ok(await scriptTime(page) >= 3);
    assert.deepEqual(problems(messages), []);
  });

  test("the drawing buffer follows a change of the device pixel ratio that comes without a resize", async () => {
    // Headless Chromium changes the ratio on request but tells no media query of it: the test keeps the page's
    // resolution queries and tells them itself, as a browser does when the window reaches a denser screen.
    const keepQueries = () => {
      globalThis.lumaretResolutionQueries = [];
      const matchMedia = globalThis.matchMedia.bind(globalThis);
      globalThis.matchMedia = (query) => {
        const list = matchMedia(query);
        if (/resolution/.test(query)) lumaretResolutionQueries.push(list);
        return list;
      };
    };
    const { page, messages } = await session.startShow("short", { width: 640, height: 480 }, keepQueries);
    assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [640, 480]);
    // The window dragged to a screen twice as dense: the page's size in CSS pixels stays.
    await page.setViewport({ width: 640, height: 480, deviceScaleFactor: 2 });
    await page.evaluate(() => { for (const list of [...lumaretResolutionQueries]) list.dispatchEvent(new Event("change")); });
    await page.waitForFunction(() => Module.canvas.width === 1280 && Module.canvas.height === 960, { timeout: 10000, polling: 50 })
      .catch(async () => assert.fail(`the canvas stayed ${await page.evaluate(() => [Module.canvas.width, Module.canvas.height])}`));
    assert.deepEqual(problems(messages), []);
  });

  test("music the browser cannot decode is said once, and the show runs on the silent clock", async () => {
    const { page, messages } = await session.startShow("undecodable");
    await page.waitForFunction(() => Module._lumaret_script_time() > 2, { timeout: 60000, polling: 100 });
    const failures = problems(messages);
    assert.equal(failures.length, 1, failures.join("\n"));
    assert.match(failures[0], /OF_LOG_ERROR: ofFmodSoundPlayer: Could not load sound file data\/audio\/music\.mp3$/);
    assert.equal(await page.evaluate(() => lumaretSound.context.state), "running");
  });

  test("an audio context that never runs is given up after a second, as on the desktop, and Escape still ends the show", async () => {
    // A browser that keeps sound from starting: every audio context stays suspended, whatever asks it to resume.
    const blockSound = () => {
      const Original = globalThis.AudioContext;
      globalThis.AudioContext = class extends Original {
        constructor(...options) {
          super(...options);
          super.suspend();
        }
        get state() { return "suspended"; }
        resume() { return new Promise(() => {}); }
      };
    };
    const { page, messages } = await session.startShow("shipped", null, blockSound);
    // The show leaves the start behind on the silent clock, and says why once.
    await page.waitForFunction(() => Module._lumaret_script_time() > 1.5, { timeout: 60000, polling: 100 });
    const notices = messages.filter((line) => line.includes("the sound device (Web Audio) played nothing in a second"));
    assert.equal(notices.length, 1, messages.join("\n"));
    assert.match(notices[0], /OF_LOG_NOTICE: ofSoundPlayer: the sound device \(Web Audio\) played nothing in a second; the show plays without sound$/);
    assert.deepEqual(problems(messages), []);
    await page.keyboard.press("Escape");
    await waitForState(page, "start", 10000);
  });

  test("a broken shader is named with its file and line, and the show still runs", async () => {
    const { page, messages } = await session.startShow("broken");
    await page.waitForFunction(() => Module._lumaret_frames_drawn() > 2, { timeout: 60000, polling: 100 });
    const log = messages.join("\n");
    // Refused by the translation: the compiler's log holds the refusal at the file's line.
    assert.match(log, /failed to compile, file shaders\/post_add_noise\.frag: (\w+: )?ERROR: 0:5: .*sampler1D has no GLSL ES 3\.00 form/);
    // Translated, then refused by the compiler: at the file's own line number.
    assert.match(log, /failed to compile, file shaders\/post_combine\.frag: (\w+: )?ERROR: 0:8: 'undeclaredColour'/);
    await page.keyboard.press("Escape");
    await waitForState(page, "start", 10000);
  });
});
