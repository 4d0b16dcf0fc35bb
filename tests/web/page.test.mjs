// The page as a web page, in Debian's headless Chromium (browser.mjs): failures said in words, the music loaded
// apart with its progress, a clean return, real controls for the keyboard and screen readers, the browser's own
// shortcuts, a small frame, and the link's card. scripts/test-web prepares the pages (LUMARET_WEB_PAGES, as for
// web.test.mjs). Every wait is for a state of the page, never for a number of frames.
import assert from "node:assert/strict";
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
    { name: "lumaret.wasm cut short", show: "truncated-wasm", said: /The program \(lumaret\.wasm\) arrived damaged \(\d+ bytes; .*\)\. Reload the page/ },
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
      assert.equal(await page.$eval("#status", (e) => e.getAttribute("role")), "alert");
      assert.equal(await page.$eval("#start", (e) => getComputedStyle(e).display), "none");
      await assertStaysBlack(page);
    });
  }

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

  test("the start screen comes before the music, with its progress; \"Demo\" waits for it, then the show plays it", async () => {
    const { page, messages } = await session.open("shipped", "", undefined, slow);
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
    await waitForState(page, "show", 60000);
    await page.waitForFunction(() => Module._lumaret_script_time() > 0.5, { timeout: 60000, polling: 100 });
    assert.equal(await page.evaluate(() => [...lumaretSound.clocks.values()][0].state), "playing");
    assert.deepEqual(problems(messages), []);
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
