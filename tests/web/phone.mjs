// What the figure scripts share: Chromium found where Debian puts it or on PATH, the phone they
// play on, and taps on an item by its path or on a point of the 800x480 stage.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
export const browserPath = () => existsSync("/usr/lib/chromium/chromium") ? "/usr/lib/chromium/chromium"
    : execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
export const phone = { viewport: { width: 740, height: 360 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Each tap is followed by `settleMs` for the game to answer it.
export async function tap(page, path, settleMs = 150) {
    const handle = await page.waitForFunction((p) => Module.lane.find(p), path, { timeout: 10000 });
    const [x, y] = await handle.jsonValue();
    await page.touchscreen.tap(x, y);
    await sleep(settleMs);
}
export async function tapStage(page, x, y, settleMs = 150) {
    const { width, height } = page.viewportSize();
    const fit = Math.min(width / 800, height / 480);
    await page.touchscreen.tap((width - 800 * fit) / 2 + x * fit, (height - 480 * fit) / 2 + y * fit);
    await sleep(settleMs);
}
