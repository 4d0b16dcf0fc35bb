// Figures of the browser build in headless Chromium (printed, never asserted): the time from navigation to the
// start screen, from the click on "Demo" to the show's first frame and to its first frame with the music
// running, and the frames per second of ten seconds of the show. Run by scripts/test-web after the tests, with
// LUMARET_WEB_PAGES as there.
import { clickText, framesDrawn, scriptTime, startBrowser, waitForState } from "./browser.mjs";

const session = await startBrowser(process.env.LUMARET_WEB_PAGES, process.env.LUMARET_CHROMIUM);
try {
  const navigated = performance.now();
  const { page } = await session.open("shipped");
  await waitForState(page, "start");
  const startScreen = performance.now() - navigated;
  await clickText(page, "Fullscreen?");
  const clicked = performance.now();
  await clickText(page, "Demo");
  await page.waitForFunction(() => Module._lumaret_frames_drawn() >= 1, { polling: 10, timeout: 60000 });
  const firstFrame = performance.now() - clicked;
  await page.waitForFunction(() => Module._lumaret_script_time() > 0, { polling: 10, timeout: 60000 });
  const musicRunning = performance.now() - clicked;
  const frames0 = await framesDrawn(page), script0 = await scriptTime(page);
  await new Promise((resolve) => setTimeout(resolve, 10000));
  const frames1 = await framesDrawn(page), script1 = await scriptTime(page);
  const fps = (frames1 - frames0) / (script1 - script0);
  console.log(`web figures: navigation to start screen ${startScreen.toFixed(0)} ms; "Demo" to first frame ` +
    `${firstFrame.toFixed(0)} ms, to the music's clock running ${musicRunning.toFixed(0)} ms; ` +
    `${fps.toFixed(1)} frames per second over ${(script1 - script0).toFixed(1)} s of the show (960x720)`);
} finally {
  await session.close();
}
