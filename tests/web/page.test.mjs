// The page as a web page, in Debian's headless Chromium (browser.mjs): failures said in words, the music loaded
// apart with its progress, a clean return, real controls for the keyboard and screen readers, the browser's own
// shortcuts, a small frame, and the link's card. scripts/test-web prepares the pages (LUMARET_WEB_PAGES, as for
// web.test.mjs). Every wait is for a state of the page, never for a number of frames.
import assert from "node:assert/strict";
import { cpSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, afterEach, before, describe, test } from "node:test";
import { PNG } from "pngjs";
import { clickText, framesDrawn, problems, startBrowser, state, waitForState } from "./browser.mjs";

let session;
before(async () => { session = await startBrowser(process.env.LUMARET_WEB_PAGES, process.env.LUMARET_CHROMIUM); });
afterEach(async () => { for (const page of await session.browser.pages()) await page.close(); });
after(async () => session?.close());

const status = (page) => page.$eval("#status", (e) => e.textContent);
const shot = async (page) => PNG.sync.read(await page.screenshot({ type: "png" }));
const pixel = (png, x, y) => [...png.data.subarray(4 * (y * png.width + x), 4 * (y * png.width + x) + 3)];
// Points of the page outside the start screen, the key line and the status line: the canvas as seen.
async function canvasPoints(page) {
  const front = await page.evaluate(() => {
    const r = (document.getElementById("front") || document.getElementById("start")).getBoundingClientRect();
    return [r.left, r.top, r.right, r.bottom];
  });
  const { width, height } = page.viewport();
  const points = [];
  for (let x = 5; x < width; x += 50)
    for (let y = 5; y < height; y += 50)
      if (x < front[0] - 2 || x > front[2] + 2 || y < front[1] - 2 || y > front[3] + 2) points.push([x, y]);
  return points;
}
// Fails unless every point of `points` is black in each of `count` screenshots `apart` ms apart.
async function assertStaysBlack(page, count = 5, apart = 400) {
  const points = await canvasPoints(page);
  assert.ok(points.length > 20);
  for (let i = 0; i < count; ++i) {
    const png = await shot(page);
    for (const [x, y] of points) assert.deepEqual(pixel(png, x, y), [0, 0, 0], `shot ${i} at ${x}, ${y}`);
    await new Promise((resolve) => setTimeout(resolve, apart));
  }
}
// Presses Tab until the element with `id` has the focus (at most 10 times).
async function tabTo(page, id) {
  for (let i = 0; i < 10; ++i) {
    if (await page.evaluate((want) => document.activeElement?.id === want, id)) return;
    await page.keyboard.press("Tab");
  }
  assert.fail(`Tab never reached #${id}`);
}
// Starts the show with the keyboard alone: the box unticked (no screen to fill headless), then Space on "Demo".
async function startByKeyboard(page) {
  await waitForState(page, "start");
  await tabTo(page, "fullscreen");
  await page.keyboard.press("Space");
  await tabTo(page, "demo");
  await page.keyboard.press("Space");
  await waitForState(page, "show");
}

describe("a copy that cannot start says so on the page, in words, and nothing flashes", () => {
  const cases = [
    { name: "the data package cut short", show: "truncated-data", said: /The show's data \(lumaret\.data\) arrived damaged: \d+ of \d+ bytes\. Reload the page/ },
    { name: "lumaret.wasm missing", show: "no-wasm", said: /The program \(lumaret\.wasm\) could not be downloaded: the server answered 404.*Check that the file was uploaded/ },
    { name: "an HTML page served as lumaret.wasm", show: "html-wasm", said: /The program \(lumaret\.wasm\) is not a WebAssembly file: the server sent \d+ bytes/ },
    { name: "the connection cut half way through a download", show: "cut/shipped", said: /\(lumaret-data\.json\) stopped downloading after [1-9]\d* of \d+ bytes\. Check the connection/ },
    { name: "lumaret.wasm cut short", show: "truncated-wasm", said: /The program \(lumaret\.wasm\) arrived damaged: \d+ of \d+ bytes\. Reload the page/ },
    { name: "a browser without WebGL 2", show: "shipped", said: /Lumaret needs WebGL 2, which this browser does not offer.*Try a current Chrome/,
      before: () => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) { return type === "webgl2" ? null : getContext.call(this, type, ...rest); };
      } },
  ];
  for (const { name, show, said, before } of cases) {
    test(name, async () => {
      const { page } = await session.open(show, "", undefined, { before });
      await waitForState(page, "failed", 10000);
      assert.match(await status(page), said);
      assert.deepEqual(await page.$eval("#status", (e) => [e.getAttribute("role"), e.getAttribute("aria-live")]), ["alert", "assertive"]);
      assert.equal(await page.$eval("#start", (e) => getComputedStyle(e).display), "none");
      await assertStaysBlack(page);
    });
  }

  test("a page older than the files on its server reloads itself once, then says its files do not belong together", async () => {
    // stale-index: the shipped page's files under the index.html of another build (the short show's).
    const page = await session.browser.newPage();
    let loads = 0;
    page.on("framenavigated", (frame) => { if (frame === page.mainFrame()) ++loads; });
    await page.goto(`${session.origin}/stale-index/index.html`);
    await waitForState(page, "failed", 20000);
    assert.match(await status(page), /The page's files do not belong together: lumaret-data\.json on the server is not the one this index\.html was built with/);
    assert.equal(loads, 2, "the page loaded once and reloaded itself once");
    await assertStaysBlack(page, 2);
    await page.close();
  });

  test("a show whose script has nothing to play", async () => {
    const { page } = await session.open("empty");
    await waitForState(page, "start");
    await clickText(page, "Fullscreen?");
    await clickText(page, "Demo");
    await waitForState(page, "failed", 20000);
    assert.match(await status(page), /The show has nothing to play: its script \(data\/config\.xml\) is missing, unreadable or empty/);
    await assertStaysBlack(page, 3);
  });
});

describe("lost graphics", () => {
  const loseContext = (page) => page.evaluate(() => {
    globalThis.lumaretLoser = GLctx.getExtension("WEBGL_lose_context");
    lumaretLoser.loseContext();
  });

  test("given back by the browser: the show ends, the start screen returns with a word, and the show runs again", async () => {
    const { page, messages } = await session.startShow("shipped");
    await page.waitForFunction(() => Module._lumaret_frames_drawn() > 2, { timeout: 60000, polling: 100 });
    await loseContext(page);
    await waitForState(page, "lost", 5000);
    assert.match(await status(page), /took the show's graphics away.*waiting for them to come back/);
    assert.equal(await page.evaluate(() => [...lumaretSound.clocks.values()].filter((c) => c.source).length), 0, "the music stopped");
    await page.evaluate(() => lumaretLoser.restoreContext());
    await waitForState(page, "start", 10000);
    assert.match(await status(page), /reset the show's graphics, which ended the show\. Press "Demo" to start it again/);
    await clickText(page, "Fullscreen?");
    await clickText(page, "Demo");
    await waitForState(page, "show");
    await page.waitForFunction(() => Module._lumaret_frames_drawn() > 2 && Module._lumaret_script_time() > 0.5, { timeout: 60000, polling: 100 });
    assert.equal(await page.evaluate(() => GLctx.getError()), 0);
    // The picture is drawn again: the show's background noise lights the 4:3 picture.
    const png = await shot(page);
    let lit = 0;
    for (let y = 100; y < 620; y += 4) for (let x = 100; x < 860; x += 4) if (pixel(png, x, y).some((v) => v > 0)) ++lit;
    assert.ok(lit > 1000, `${lit} lit points`);
    assert.deepEqual(problems(messages), []);
  });

  test("not given back: the page says so and what to do", async () => {
    const { page } = await session.startShow("shipped");
    await page.waitForFunction(() => Module._lumaret_frames_drawn() > 2, { timeout: 60000, polling: 100 });
    await loseContext(page);
    await waitForState(page, "lost", 5000);
    await waitForState(page, "failed", 15000);
    assert.match(await status(page), /has not given them back\. Reload the page to start again/);
    await assertStaysBlack(page, 3);
  });
});

describe("the music, loaded apart", () => {
  // Slow enough that the music (2 MB) takes several seconds after the start screen.
  const slow = { network: { mbits: 2, latency: 40 } };

  // Notes each call of an audio context's resume: whether the viewer's gesture was still active, and the music's state.
  const noteResumes = () => {
    globalThis.lumaretResumes = [];
    const resume = AudioContext.prototype.resume;
    AudioContext.prototype.resume = function (...options) {
      lumaretResumes.push({ active: navigator.userActivation.isActive, music: globalThis.lumaretPage?.music });
      return resume.apply(this, options);
    };
  };

  test("the start screen comes before the music, with its progress; \"Demo\" waits for it, then the show plays it", async () => {
    const { page, messages } = await session.open("shipped", "", undefined, { ...slow, before: noteResumes });
    await waitForState(page, "start", 30000);
    assert.equal(await page.evaluate(() => lumaretPage.music), "loading");
    await page.waitForFunction(() => /Loading the music\.\.\. \d+ %/.test(document.getElementById("status").textContent), { timeout: 10000 });
    assert.equal(await page.$eval("#progress", (e) => e.hidden), false);
    await clickText(page, "Fullscreen?");
    await clickText(page, "Demo");
    assert.equal(await state(page), "waiting");
    assert.deepEqual(await page.$eval("#progress", (e) => [e.hidden, getComputedStyle(e).visibility]), [false, "visible"]);
    const before = await page.$eval("#progress", (e) => e.value);
    await page.waitForFunction((v) => document.getElementById("progress").value > v, { timeout: 20000 }, before);
    // The sound was started inside the press of "Demo", before the music came (Safari allows it only there).
    const resumes = await page.evaluate(() => lumaretResumes);
    assert.deepEqual(resumes[0], { active: true, music: "loading" }, JSON.stringify(resumes));
    await waitForState(page, "show", 60000);
    await page.waitForFunction(() => Module._lumaret_script_time() > 0.5, { timeout: 60000, polling: 100 });
    assert.equal(await page.evaluate(() => [...lumaretSound.clocks.values()][0].state), "playing");
    // Back on the start screen, nothing of the wait is left under it.
    await page.keyboard.press("Escape");
    await waitForState(page, "start", 10000);
    assert.equal(await status(page), "");
    assert.deepEqual(problems(messages), []);
  });

  test("the progress covers every file of the program and the data, and never goes back", async () => {
    const noteProgress = () => {
      globalThis.lumaretProgress = [];
      addEventListener("DOMContentLoaded", () => {
        const bar = document.getElementById("progress");
        new MutationObserver(() => {
          if (document.body.dataset.lumaret === "loading") lumaretProgress.push({ at: performance.now(), value: bar.value });
        }).observe(bar, { attributes: true, attributeFilter: ["value"] });
      });
    };
    const { page } = await session.open("shipped", "", undefined, { network: { mbits: 2, latency: 40 }, before: noteProgress });
    await waitForState(page, "start", 30000);
    const { values, loaded } = await page.evaluate(() => ({
      values: lumaretProgress,
      loaded: Object.fromEntries(performance.getEntriesByType("resource").map((e) => [e.name.replace(/^.*\/|\?.*$/g, ""), e.responseEnd])),
    }));
    assert.ok(values.length > 5, JSON.stringify(values));
    for (let i = 1; i < values.length; ++i)
      assert.ok(values[i].value >= values[i - 1].value, `the progress went from ${values[i - 1].value} to ${values[i].value}`);
    const full = values.find((v) => v.value === 1);
    assert.ok(full, "the progress never reached its end");
    for (const file of ["lumaret.wasm", "lumaret.js", "lumaret.data", "lumaret-data.js"])
      assert.ok(loaded[file] <= full.at + 150, `${file} was still downloading at 100 % (${loaded[file]} ms, full at ${full.at} ms)`);
  });

  test("Escape while \"Demo\" waits for the music goes back to the start screen", async () => {
    const { page } = await session.open("shipped", "", undefined, slow);
    await waitForState(page, "start", 30000);
    await clickText(page, "Fullscreen?");
    await clickText(page, "Demo");
    assert.equal(await state(page), "waiting");
    await page.keyboard.press("Escape");
    await waitForState(page, "start", 5000);
    assert.equal(await page.evaluate(() => lumaretPage.music), "loading");
    assert.equal(await page.evaluate(() => document.activeElement.id), "demo");
  });

  test("music that cannot be downloaded is said on the start screen, and the show plays on the silent clock", async () => {
    const { page, messages } = await session.open("no-music");
    await waitForState(page, "start");
    await page.waitForFunction(() => lumaretPage.music === "failed", { timeout: 10000 });
    assert.match(await status(page), /The music \(lumaret-music\.mp3\) could not be downloaded: the server answered 404.*The show plays without sound\./);
    await clickText(page, "Fullscreen?");
    await clickText(page, "Demo");
    await waitForState(page, "show", 5000);
    await page.waitForFunction(() => Module._lumaret_script_time() > 1, { timeout: 60000, polling: 100 });
    // Besides the browser's own line on the missing file: the program's one line, as on the desktop.
    const failures = problems(messages).filter((line) => !/Failed to load resource/.test(line));
    assert.equal(failures.length, 1, failures.join("\n"));
    assert.match(failures[0], /Could not load sound file data\/audio\/music\.mp3$/);
  });
});

describe("the start screen, a web page's dialog", () => {
  test("Escape twice ends the show only; \"Die\" leaves a page that offers the start screen again", async () => {
    const { page, messages } = await session.startShow("shipped");
    await page.waitForFunction(() => Module._lumaret_frames_drawn() > 2, { timeout: 60000, polling: 100 });
    // The second Escape comes as soon as the start screen is back: meant for the show, it is not "Die".
    const second = page.evaluate(() => new Promise((resolve) => {
      new MutationObserver((_, observer) => {
        if (document.body.dataset.lumaret !== "start") return;
        observer.disconnect();
        dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", code: "Escape", bubbles: true }));
        resolve(performance.now());
      }).observe(document.body, { attributes: true, attributeFilter: ["data-lumaret"] });
    }));
    await page.keyboard.press("Escape");
    const pressedAt = await second;
    await page.waitForFunction((at) => performance.now() > at + 300, { polling: 50 }, pressedAt);
    assert.equal(await state(page), "start");
    // Later, Escape is "Die" again.
    await page.waitForFunction((at) => performance.now() > at + 1100, { polling: 50 }, pressedAt);
    await page.keyboard.press("Escape");
    await waitForState(page, "ended", 5000);
    assert.match(await status(page), /Lumaret has ended/);
    assert.equal(await page.evaluate(() => document.activeElement.id), "again");
    // Enter on the ended page: the start screen again, and the show starts again from it.
    await page.keyboard.press("Enter");
    await waitForState(page, "start", 5000);
    await clickText(page, "Die");
    await waitForState(page, "ended", 5000);
    await page.click("#again");
    await waitForState(page, "start", 5000);
    await clickText(page, "Fullscreen?");
    await clickText(page, "Demo");
    await waitForState(page, "show", 10000);
    await page.waitForFunction(() => Module._lumaret_frames_drawn() > 2, { timeout: 60000, polling: 100 });
    assert.deepEqual(problems(messages), []);
  });

  test("on a touch screen in a frame that cannot go full screen: the box is off and unavailable, and a tap brings a control that ends the show", async () => {
    const pages = process.env.LUMARET_WEB_PAGES;
    writeFileSync(path.join(pages, "frame.html"),
      // A frame whose page may not fill the screen: as a frame from another site without allow="fullscreen".
      '<!doctype html><body style="margin:0"><iframe src="shipped/index.html" allow="fullscreen \'none\'" style="border:0;width:640px;height:480px"></iframe></body>');
    const page = await session.browser.newPage();
    await page.setViewport({ width: 640, height: 480, hasTouch: true, isMobile: true });
    await page.goto(`${session.origin}/frame.html`);
    const frame = await (await page.$("iframe")).contentFrame();
    await waitForState(frame, "start");
    assert.deepEqual(await frame.$eval("#fullscreen", (e) => [e.checked, e.disabled]), [false, true]);
    const tap = async (selector) => {
      const box = await frame.$eval(selector, (e) => { const r = e.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
      await page.touchscreen.tap(box.x, box.y);
    };
    await tap("#demo");
    await waitForState(frame, "show");
    await frame.waitForFunction(() => Module._lumaret_frames_drawn() > 2, { timeout: 60000, polling: 100 });
    assert.equal(await frame.$eval("#close", (e) => getComputedStyle(e).display), "none");
    await page.touchscreen.tap(320, 240);
    await frame.waitForFunction(() => getComputedStyle(document.getElementById("close")).display !== "none", { timeout: 5000, polling: 50 });
    // It goes away by itself after a few seconds, and comes back with the next tap.
    await frame.waitForFunction(() => getComputedStyle(document.getElementById("close")).display === "none", { timeout: 10000, polling: 100 });
    await page.touchscreen.tap(320, 240);
    await frame.waitForFunction(() => getComputedStyle(document.getElementById("close")).display !== "none", { timeout: 5000, polling: 50 });
    await tap("#close");
    await waitForState(frame, "start", 10000);
    await page.close();
  });

  test("the screen is held awake while the show runs, taken again when the page shows again, and let go at the end", async () => {
    const fakeWakeLock = () => {
      globalThis.lumaretLocks = [];
      Object.defineProperty(navigator, "wakeLock", { configurable: true, value: {
        async request(type) {
          const lock = new EventTarget();
          lock.type = type;
          lock.released = false;
          lock.release = async () => { if (!lock.released) { lock.released = true; lock.dispatchEvent(new Event("release")); } };
          lumaretLocks.push(lock);
          return lock;
        },
      } });
    };
    const { page, messages } = await session.startShow("shipped", undefined, fakeWakeLock);
    const locks = () => page.evaluate(() => lumaretLocks.map((l) => `${l.type} ${l.released ? "released" : "held"}`));
    await page.waitForFunction(() => lumaretLocks.length === 1, { timeout: 5000, polling: 50 });
    assert.deepEqual(await locks(), ["screen held"]);
    // The browser lets the lock go while the page is hidden; when it shows again, the page takes a new one.
    await page.evaluate(() => { lumaretLocks[0].release(); document.dispatchEvent(new Event("visibilitychange")); });
    await page.waitForFunction(() => lumaretLocks.length === 2, { timeout: 5000, polling: 50 });
    assert.deepEqual(await locks(), ["screen released", "screen held"]);
    await page.keyboard.press("Escape");
    await waitForState(page, "start", 10000);
    assert.deepEqual(await locks(), ["screen released", "screen released"]);
    assert.deepEqual(problems(messages), []);
  });

  test("screen readers hear the page's states, not each step of the progress", async () => {
    const listen = () => {
      globalThis.lumaretSpoken = [];
      const last = new Map();
      const live = (e) => e.getAttribute("aria-live") ? e.getAttribute("aria-live") !== "off" : ["status", "alert", "log"].includes(e.getAttribute("role"));
      addEventListener("DOMContentLoaded", () => new MutationObserver(() => {
        for (const region of [...document.querySelectorAll("[aria-live], [role]")].filter(live)) {
          const text = region.textContent.trim();
          if (text && text !== last.get(region)) lumaretSpoken.push(text);
          last.set(region, text);
        }
      }).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true }));
    };
    const { page } = await session.open("shipped", "", undefined, { network: { mbits: 10, latency: 40 }, before: listen });
    await waitForState(page, "start", 30000);
    await clickText(page, "Fullscreen?");
    await clickText(page, "Demo");
    await waitForState(page, "show", 60000);
    await page.waitForFunction(() => Module._lumaret_frames_drawn() > 2, { timeout: 60000, polling: 100 });
    await page.keyboard.press("Escape");
    await waitForState(page, "start", 10000);
    const spoken = await page.evaluate(() => lumaretSpoken);
    assert.ok(spoken.length <= 8, `${spoken.length} announcements: ${JSON.stringify(spoken)}`);
    for (const said of [/Loading Lumaret/, /ready/, /The show starts/, /The show has ended/])
      assert.ok(spoken.some((text) => said.test(text)), `${said} in ${JSON.stringify(spoken)}`);
  });

  test("Escape during the show leaves the canvas the page's background, and the end text stands on it", async () => {
    const { page } = await session.startShow("shipped");
    await page.waitForFunction(() => Module._lumaret_frames_drawn() > 2 && Module._lumaret_script_time() > 1, { timeout: 60000, polling: 100 });
    await page.keyboard.press("Escape");
    await waitForState(page, "start", 10000);
    await assertStaysBlack(page, 2);
    await clickText(page, "Die");
    await waitForState(page, "ended", 10000);
    assert.match(await status(page), /Lumaret has ended/);
    await assertStaysBlack(page, 2);
  });

  test("the keyboard alone starts the show, with a focus ring on the way; a line names the keys", async () => {
    const { page, messages } = await session.open("shipped");
    await waitForState(page, "start");
    await tabTo(page, "die");
    const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.notEqual(ring, "none");
    await startByKeyboard(page);
    await page.keyboard.press("Escape");
    await waitForState(page, "start", 10000);
    assert.match(await page.$eval("#keys", (e) => e.textContent), /Enter starts the show, Escape ends it/);
    assert.deepEqual(problems(messages), []);
  });

  test("during the show, Ctrl+R and Alt+D are left to the browser", async () => {
    const { page, messages } = await session.startShow("shipped");
    // Who took each key: a listener after the show's own (on window) sees whether the default was prevented.
    await page.evaluate(() => {
      globalThis.lumaretKeys = [];
      addEventListener("keydown", (event) => lumaretKeys.push({ key: event.key, taken: event.defaultPrevented }));
    });
    await page.keyboard.press("x");
    for (const [modifier, key] of [["Control", "r"], ["Alt", "d"]]) {
      await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      await page.keyboard.up(modifier);
    }
    const keys = await page.evaluate(() => lumaretKeys.filter((k) => !["Control", "Alt"].includes(k.key)));
    assert.deepEqual(keys.map((k) => [k.key, k.taken]), [["x", true], ["r", false], ["d", false]]);
    assert.equal(await state(page), "show");
    assert.deepEqual(problems(messages), []);
  });

  test("the accessibility tree names the dialog, its two buttons, the box and the two links", async () => {
    const { page } = await session.open("shipped");
    await waitForState(page, "start");
    const nodes = [];
    const walk = (node) => { nodes.push(node); for (const child of node.children || []) walk(child); };
    walk(await page.accessibility.snapshot({ interestingOnly: false }));
    const named = (role) => nodes.filter((n) => n.role === role).map((n) => n.name);
    assert.deepEqual(named("dialog"), ["Vesmar Demo Launcher"]);
    assert.deepEqual(named("button"), ["Demo", "Die"]);
    assert.deepEqual(named("checkbox"), ["Fullscreen?"]);
    const links = named("link");
    assert.equal(links.length, 2);
    for (const link of links) assert.match(link, /^https:\/\//);
    assert.ok(nodes.find((n) => n.role === "checkbox").checked);
    assert.equal((await page.$$eval("#start a", (as) => as.map((a) => `${a.target} ${a.rel}`))).join(), "_blank noopener,_blank noopener");
    assert.ok(named("image").includes("Lumaret, the show"));
  });

  test("in a 300x225 frame the whole dialog shows, centred", async () => {
    const { page } = await session.open("shipped", "", { width: 300, height: 225 });
    await waitForState(page, "start");
    const boxes = await page.$$eval("#start, #start > *", (elements) => elements.map((e) => {
      const r = e.getBoundingClientRect();
      return { text: e.textContent, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    }));
    for (const box of boxes) {
      assert.ok(box.left >= 0 && box.top >= 0 && box.right <= 300 && box.bottom <= 225, JSON.stringify(box));
    }
    const dialog = boxes[0];
    assert.ok(Math.abs(dialog.left - (300 - dialog.right)) < 2, JSON.stringify(dialog));
    // Still usable: "Demo" takes a click where it shows.
    await clickText(page, "Fullscreen?");
    await clickText(page, "Demo");
    await waitForState(page, "show");
  });
});

describe("the link's card", () => {
  test("a description, the Open Graph and Twitter tags with a still of the show that exists, and the icon", async () => {
    const { page } = await session.open("shipped");
    await waitForState(page, "start");
    const meta = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll("meta[name], meta[property]")]
      .map((m) => [m.getAttribute("name") || m.getAttribute("property"), m.content])));
    assert.match(meta.description, /Corvessa 2012/);
    assert.equal(meta["og:description"], meta.description);
    assert.equal(meta["og:title"], "Lumaret");
    assert.equal(meta["twitter:card"], "summary_large_image");
    assert.equal(meta["twitter:image"], meta["og:image"]);
    const icon = await page.$eval("link[rel=icon]", (l) => l.href);
    for (const [address, width, height] of [[meta["og:image"], Number(meta["og:image:width"]), Number(meta["og:image:height"])], [icon, 64, 64]]) {
      const response = await fetch(new URL(address, page.url()));
      assert.equal(response.status, 200, address);
      const png = PNG.sync.read(Buffer.from(await response.arrayBuffer()));
      assert.deepEqual([png.width, png.height], [width, height], address);
      let lit = 0;
      for (let i = 0; i < png.data.length; i += 4) if (Math.max(png.data[i], png.data[i + 1], png.data[i + 2]) > 80) ++lit;
      assert.ok(lit > png.width * png.height * 0.005, `${address}: a picture of the show, not a blank`);
    }
  });
});

describe("an updated page", () => {
  // A page served under a cache, updated on the server (another script: a new data package, the same program),
  // then visited again and reloaded: the viewer gets one build whole, never a mix of the two, and the update once
  // the browser asks for index.html again (at once where index.html is served with Cache-Control: no-cache, as
  // the deployers' guide asks; after a reload where a cache keeps it).
  const pages = process.env.LUMARET_WEB_PAGES;
  const configs = {
    shipped: readFileSync(new URL("../../bin/data/config.xml", import.meta.url)),
    update: readFileSync(path.join(pages, "..", "short", "data", "config.xml")),
  };
  const cases = [
    { cache: "cache-heuristic", served: "with an old Last-Modified and no Cache-Control", returning: ["shipped", "update"] },
    { cache: "cache-max-age", served: "with Cache-Control: max-age=600", returning: ["shipped", "update"] },
    { cache: "cache-deployed", served: "as the guide asks (index.html no-cache, the rest max-age=600)", returning: ["update"] },
  ];
  for (const { cache, served, returning } of cases) {
    test(`served ${served}: a returning viewer gets one build whole, and the update after a reload`, async () => {
      const folder = path.join(pages, `updated-${cache}`);
      rmSync(folder, { recursive: true, force: true });
      cpSync(path.join(pages, "shipped"), folder, { recursive: true });
      const yearAgo = new Date(Date.now() - 365 * 86400e3);
      for (const file of readdirSync(folder)) utimesSync(path.join(folder, file), yearAgo, yearAgo);
      const address = `${session.origin}/${cache}/updated-${cache}/index.html`;
      const page = await session.browser.newPage();
      const messages = [];
      page.on("console", (message) => messages.push(`${message.type()}: ${message.text()}`));
      await page.goto(address);
      await waitForState(page, "start");
      await page.waitForFunction(() => lumaretPage.music === "ready", { timeout: 30000, polling: 100 });
      // The update: the files of the short show's build, written over the old ones.
      for (const file of readdirSync(path.join(pages, "short"))) cpSync(path.join(pages, "short", file), path.join(folder, file));
      const plays = async (how, builds) => {
        await waitForState(page, "start", 30000);
        const config = Buffer.from(await page.evaluate(() => [...FS.readFile("/data/config.xml")]));
        const build = Object.keys(configs).find((name) => configs[name].equals(config));
        assert.ok(builds.includes(build), `${how}: data/config.xml is ${build ? `the ${build} build's` : `of no build (${config.length} bytes)`}`);
        await clickText(page, "Fullscreen?");
        await clickText(page, "Demo");
        await waitForState(page, "show", 10000);
        await page.waitForFunction(() => (Module._lumaret_frames_drawn() > 2 && Module._lumaret_script_time() > 0.5) ||
                                         document.body.dataset.lumaret !== "show", { timeout: 60000, polling: 100 });
        // The update is a show of three seconds: on a busy machine it can play to its end, back to the start
        // screen, before this looks. It has played all the same.
        const [now, time, frames] = await page.evaluate(() => [document.body.dataset.lumaret, Module._lumaret_script_time(),
                                                                 Module._lumaret_frames_drawn()]);
        assert.ok(frames > 2 && (now === "show" || (now === "start" && time >= 2.9)),
                  `${how}: the page is "${now}" at ${time} s of the script, ${frames} frames drawn`);
        if (now === "show") await page.keyboard.press("Escape");
      };
      await page.goto(address);  // the returning viewer
      await plays("the returning viewer", returning);
      await page.reload();
      await plays("after a reload", ["update"]);
      assert.deepEqual(problems(messages), []);
      await page.close();
    });
  }
});
