// A test reporter that lists, after the run, every test skipped and why (in
// the engine tests: what that engine's driver cannot do), so that no skip
// passes unseen beside the dots.
export default async function* skipped(source) {
  const lines = [];
  for await (const event of source) {
    if (event.type === "test:pass" && event.data.skip !== undefined)
      lines.push(`  ${event.data.name}: ${event.data.skip === true ? "skipped" : event.data.skip}`);
  }
  if (lines.length) yield `\nSkipped:\n${lines.join("\n")}\n`;
}
