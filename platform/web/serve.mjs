// A small static server for the web version: 127.0.0.1 only, the site's brotli files (NAME.br)
// or else gzip where the browser takes them (as a real host would send the files), the right types for wasm and the manifest, and
// "no-cache" so a new version is seen at once (the service worker keeps the offline copy).
//
//   node serve.mjs SITE_DIR [PORT]      (PORT 0 picks a free one; the address is printed)
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { createHash } from "node:crypto";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".json": "application/json; charset=utf-8", ".wasm": "application/wasm",
  ".webp": "image/webp", ".opus": "audio/ogg", ".png": "image/png", ".woff2": "font/woff2",
  ".webmanifest": "application/manifest+json; charset=utf-8", ".md": "text/plain; charset=utf-8",
};
const ALREADY_SQUEEZED = new Set([".webp", ".png", ".woff2", ".opus"]);

// `onSend(path, bytes)` hears every body sent (the bytes on the wire), for measuring a visit.
export function startServer(siteDir, port = 0, onSend = null) {
  const root = resolve(siteDir);
  const squeezed = new Map(); // path -> gzip bytes
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error(), { code: "ENOENT" });
      if (path.endsWith("/")) file = join(file, "index.html");
      let body = await readFile(file);
      const ext = extname(file);
      const tag = '"' + createHash("sha256").update(body).digest("hex").slice(0, 20) + '"';
      const headers = { "Content-Type": TYPES[ext] || "application/octet-stream", "Cache-Control": "no-cache", ETag: tag };
      if (req.headers["if-none-match"] === tag) {
        res.writeHead(304, headers);
        res.end();
        return;
      }
      const takes = req.headers["accept-encoding"] || "";
      const brotli = ALREADY_SQUEEZED.has(ext) || !/\bbr\b/.test(takes) ? null : await readFile(file + ".br").catch(() => null);
      headers.Vary = "Accept-Encoding";
      if (brotli) {
        body = brotli;
        headers["Content-Encoding"] = "br";
      } else if (!ALREADY_SQUEEZED.has(ext) && /\bgzip\b/.test(takes)) {
        if (!squeezed.has(file)) squeezed.set(file, gzipSync(body, { level: 9 }));
        body = squeezed.get(file);
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
      if (onSend && req.method !== "HEAD") onSend(path, body.length);
    } catch (e) {
      res.writeHead(e.code === "ENOENT" || e.code === "EISDIR" ? 404 : 500, { "Content-Type": "text/plain" });
      res.end("not found\n");
    }
  });
  return new Promise((ok) => server.listen(port, "127.0.0.1", () => ok(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [site, port = "8123"] = process.argv.slice(2);
  if (!site) {
    console.error("usage: node serve.mjs SITE_DIR [PORT]");
    process.exit(2);
  }
  const server = await startServer(site, Number(port));
  console.log(`Shop Along on http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
