// Measures what a phone player waits for: the download, compressed as a server sends it, and the
// first frame of a first visit (nothing cached) and of a start without a network after one visit
// (the server stopped). Medians of RUNS fresh browser profiles, on the 740x360 phone at density 3.
//
//   node tests/web/load_figures.mjs BUILD [RUNS]   (BUILD: build-web; its site/ where there is one)
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync, brotliCompressSync, constants as zlib } from "node:zlib";
import { serve, siteOf } from "./server.mjs";

const site = siteOf(resolve(process.argv[2] || "build-web"));
const runs = +(process.argv[3] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The files a first visit fetches, each as a server would send it: its own .gz / .br copy where the
// build made one, else compressed here.
function downloadSizes() {
    const sizes = { raw: 0, gzip: 0, brotli: 0, firstVisitGzip: 0, firstVisitBrotli: 0, files: {} };
    for (const name of readdirSync(site)) {
        if (/\.(gz|br)$/.test(name) || !/\.(html|js|wasm|data|webmanifest|ico|png)$/.test(name)) continue;
        const path = join(site, name);
        const bytes = readFileSync(path);
        const gz = existsSync(path + ".gz") ? readFileSync(path + ".gz").length : Math.min(bytes.length, gzipSync(bytes, { level: 9 }).length);
        const br = existsSync(path + ".br") ? readFileSync(path + ".br").length
            : Math.min(bytes.length, brotliCompressSync(bytes, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11 } }).length);
        sizes.raw += bytes.length;
        sizes.gzip += gz;
        sizes.brotli += br;
        sizes.files[name] = { raw: bytes.length, gzip: gz, brotli: br };
        // Fetched by the browser only when the game is installed.
        if (!/^(icon-maskable-512|apple-touch-icon)\.png$/.test(name)) {
            sizes.firstVisitGzip += gz;
            sizes.firstVisitBrotli += br;
        }
    }
    return sizes;
}

function browserPath() {
    if (existsSync("/usr/lib/chromium/chromium")) return "/usr/lib/chromium/chromium";
    return execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
}

const phone = { viewport: { width: 740, height: 360 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function firstFrame(page, url) {
    await page.goto(url);
    await page.waitForFunction(() => window.laneFirstFrameMs !== undefined, null, { timeout: 30000 });
    return page.evaluate(() => window.laneFirstFrameMs);
}

const figures = { site, download: downloadSizes(), firstVisitMs: [], offlineMs: [], sentOnFirstVisit: [] };
const browser = await chromium.launch({ executablePath: browserPath(), headless: true,
                                        args: ["--no-sandbox", "--enable-unsafe-swiftshader"] });
try {
    for (let i = 0; i < runs; i++) {
        const server = await serve(site);
        const context = await browser.newContext(phone);
        const page = await context.newPage();
        figures.firstVisitMs.push(await firstFrame(page, server.url));
        // The worker keeps the page once it is active; the bytes it fetched count as the first visit's.
        await new Promise((ok) => setTimeout(ok, 500));
        const kept = await page.evaluate(async () => !!navigator.serviceWorker && (await navigator.serviceWorker.getRegistration()) !== undefined &&
            Promise.race([navigator.serviceWorker.ready.then(() => true), new Promise((ok) => setTimeout(() => ok(false), 10000))]))
            .catch(() => false);
        await new Promise((ok) => setTimeout(ok, 1500));
        figures.sentOnFirstVisit.push(server.state.sent);
        await server.close();
        if (kept) figures.offlineMs.push(await firstFrame(page, server.url).catch(() => NaN));
        await context.close();
    }
} finally {
    await browser.close();
}
const out = {
    site: figures.site,
    download: { raw: figures.download.raw, gzip: figures.download.gzip, brotli: figures.download.brotli,
                firstVisitGzip: figures.download.firstVisitGzip, firstVisitBrotli: figures.download.firstVisitBrotli },
    files: figures.download.files,
    sentOnFirstVisitBytes: median(figures.sentOnFirstVisit),
    firstVisitFirstFrameMs: Math.round(median(figures.firstVisitMs)),
    offlineFirstFrameMs: figures.offlineMs.length ? Math.round(median(figures.offlineMs)) : "no offline start",
    runs,
};
console.log(JSON.stringify(out, null, 2));
