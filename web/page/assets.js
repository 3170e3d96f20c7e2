// The addresses of the site's own files (pictures, style sheets, the guide):
// the file beside the page, or, in the single-file page (padwright.html,
// web/single.js), the copy the build inlined into it as a data URL.
export const inlined = {};

// A page opened from a data URL is refused by browsers: an HTML copy is
// opened from a blob of it instead, made once.
const blobs = {};

export function fileUrl(name) {
  const copy = inlined[name];
  if (typeof copy !== "string") return name;
  if (!copy.startsWith("data:text/html")) return copy;
  if (!blobs[name]) {
    const bytes = Uint8Array.from(atob(copy.slice(copy.indexOf(",") + 1)), (c) => c.charCodeAt(0));
    blobs[name] = URL.createObjectURL(new Blob([bytes], { type: "text/html" }));
  }
  return blobs[name];
}
