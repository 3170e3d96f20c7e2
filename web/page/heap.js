// Calls into the compiled model through its heap. Every text goes in as
// bytes and a length (never the stack, NUL bytes kept); results come back
// the same way. Shared by the page and the build (under node).
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// UTF-8, except that a lone surrogate keeps its own three bytes, so that the
// model sees the text is not valid and says so (TextEncoder would put U+FFFD
// in its place).
export function utf8(text) {
  if (typeof text.isWellFormed !== "function" || text.isWellFormed()) {
    if (typeof text.isWellFormed === "function" || !/[\uD800-\uDFFF]/.test(text)) return encoder.encode(text);
  }
  const out = [];
  for (let i = 0; i < text.length; i++) {
    let c = text.charCodeAt(i);
    const next = text.charCodeAt(i + 1);
    if (c >= 0xd800 && c <= 0xdbff && next >= 0xdc00 && next <= 0xdfff) {
      c = 0x10000 + ((c - 0xd800) << 10) + (next - 0xdc00);
      i++;
    }
    if (c < 0x80) out.push(c);
    else if (c < 0x800) out.push(0xc0 | (c >> 6), 0x80 | (c & 63));
    else if (c < 0x10000) out.push(0xe0 | (c >> 12), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
    else out.push(0xf0 | (c >> 18), 0x80 | ((c >> 12) & 63), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
  }
  return Uint8Array.from(out);
}

// A text or bytes longer than the model takes (its settings-file limit).
export class TooLarge extends Error {}

// Calls the export `pw_<name>` of `module`: strings and byte arrays become
// two arguments (heap address, length), numbers pass as they are. With
// `text` the result is the model's returned text.
export function invoke(module, name, args, text, limit) {
  const held = [];
  const flat = [];
  try {
    for (const a of args) {
      if (typeof a === "number" || typeof a === "boolean") {
        flat.push(Number(a));
        continue;
      }
      if (limit !== undefined && typeof a === "string" && a.length > limit) throw new TooLarge();
      const bytes = a instanceof Uint8Array ? a : utf8(String(a));
      if (limit !== undefined && bytes.length > limit) throw new TooLarge();
      const at = module._malloc(bytes.length + 1);
      held.push(at);
      module.HEAPU8.set(bytes, at);
      module.HEAPU8[at + bytes.length] = 0;
      flat.push(at, bytes.length);
    }
    const result = module["_pw_" + name](...flat);
    if (!text) return result;
    const length = module._pw_result_length();
    return decoder.decode(module.HEAPU8.subarray(result, result + length));
  } finally {
    // After a fault the heap may be gone with it.
    try {
      for (const at of held) module._free(at);
    } catch (e) { /* the module is being replaced */ }
  }
}
