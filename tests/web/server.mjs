// A web server for the built page on this machine, as web/serve.py serves it: each file's brotli or
// gzip copy where the browser accepts it, hashed files cached for good, the rest checked each visit.
// It counts the bytes it sends, can be pointed at another folder, and can be stopped for good.
import { createServer } from "node:http";
import { existsSync, readFileSync, statSync } from "node:fs";
import { extname, join, resolve } from "node:path";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png", ".ico": "image/x-icon",
                ".webmanifest": "application/manifest+json", ".txt": "text/plain; charset=utf-8",
                ".ttf": "font/ttf", ".otf": "font/otf" };
const hashed = /\.[0-9a-f]{12}\./;

export async function serve(folder, { port = 0 } = {}) {
    let root = resolve(folder);
    const state = { sent: 0, requests: [] };
    const server = createServer((req, res) => {
        const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
        const file = join(root, path.endsWith("/") ? path + "index.html" : path);
        if (!file.startsWith(root) || !existsSync(file) || !statSync(file).isFile()) {
            res.writeHead(404).end();
            return;
        }
        const accepted = req.headers["accept-encoding"] || "";
        let body = file, encoding = null;
        for (const [name, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
            if (new RegExp(`\\b${name}\\b`).test(accepted) && existsSync(file + suffix)) {
                body = file + suffix;
                encoding = name;
                break;
            }
        }
        const bytes = readFileSync(body);
        const headers = { "Content-Type": types[extname(file)] || "application/octet-stream",
                          "Content-Length": bytes.length, "Vary": "Accept-Encoding",
                          "Cache-Control": hashed.test(file) ? "public, max-age=31536000, immutable" : "no-cache" };
        if (encoding) headers["Content-Encoding"] = encoding;
        res.writeHead(200, headers);
        res.end(bytes);
        state.sent += bytes.length;
        state.requests.push(path);
    });
    await new Promise((ok) => server.listen(port, "127.0.0.1", ok));
    return {
        port: server.address().port,
        url: `http://127.0.0.1:${server.address().port}/`,
        state,
        // From now on the files come from another folder.
        pointAt(other) { root = resolve(other); },
        close() {
            server.closeAllConnections();
            return new Promise((ok) => server.close(ok));
        },
    };
}

// The folder to serve: BUILD/site where the build made one, else BUILD itself (older builds).
export function siteOf(build) {
    return existsSync(join(build, "site", "index.html")) ? join(build, "site") : build;
}
