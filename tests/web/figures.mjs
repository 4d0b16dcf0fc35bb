// Figures of the browser build in headless Chromium (printed, never asserted), run by scripts/test-web after the
// tests, with LUMARET_WEB_PAGES as there:
// - on the local server: the time from navigation to the start screen, from the click on "Demo" to the show's
//   first frame and to its first frame with the music running, and the frames per second of ten seconds of the
//   show;
// - with the network throttled to 10 Mbit/s and 40 ms (the DevTools protocol's network emulation), three runs:
//   navigation to the start screen and to the music being in, and from "Demo", pressed as soon as the start
//   screen shows, to the first frame.
// LUMARET_FIGURES_SHOW names the page (shipped/ unless given).
import { clickText, framesDrawn, scriptTime, startBrowser, waitForState } from "./browser.mjs";

const show = process.env.LUMARET_FIGURES_SHOW || "shipped";
const session = await startBrowser(process.env.LUMARET_WEB_PAGES, process.env.LUMARET_CHROMIUM);
const firstFrame = (page) => page.waitForFunction(() => Module._lumaret_frames_drawn() >= 1, { polling: 10, timeout: 120000 });
try {
  {
    const navigated = performance.now();
    const { page } = await session.open(show);
    await waitForState(page, "start");
    const startScreen = performance.now() - navigated;
    await clickText(page, "Fullscreen?");
    const clicked = performance.now();
    await clickText(page, "Demo");
    await firstFrame(page);
    const first = performance.now() - clicked;
    await page.waitForFunction(() => Module._lumaret_script_time() > 0, { polling: 10, timeout: 60000 });
    const musicRunning = performance.now() - clicked;
    const frames0 = await framesDrawn(page), script0 = await scriptTime(page);
    await new Promise((resolve) => setTimeout(resolve, 10000));
    const frames1 = await framesDrawn(page), script1 = await scriptTime(page);
    const fps = (frames1 - frames0) / (script1 - script0);
    console.log(`web figures: navigation to start screen ${startScreen.toFixed(0)} ms; "Demo" to first frame ` +
      `${first.toFixed(0)} ms, to the music's clock running ${musicRunning.toFixed(0)} ms; ` +
      `${fps.toFixed(1)} frames per second over ${(script1 - script0).toFixed(1)} s of the show (960x720)`);
    await page.close();
  }
  for (let run = 1; run <= 3; ++run) {
    const navigated = performance.now();
    const { page } = await session.open(show, "", undefined, { network: { mbits: 10, latency: 40 } });
    await waitForState(page, "start");
    const startScreen = performance.now() - navigated;
    const musicIn = page.waitForFunction(() => !globalThis.lumaretPage || lumaretPage.music !== "loading", { polling: 10, timeout: 120000 })
      .then(() => performance.now() - navigated);
    await clickText(page, "Fullscreen?");
    const clicked = performance.now();
    await clickText(page, "Demo");
    await firstFrame(page);
    const first = performance.now() - clicked;
    console.log(`web figures, 10 Mbit/s and 40 ms, run ${run}: navigation to start screen ${startScreen.toFixed(0)} ms, ` +
      `to the music in ${(await musicIn).toFixed(0)} ms; "Demo" at once to first frame ${first.toFixed(0)} ms`);
    await page.close();
  }
} finally {
  await session.close();
}
