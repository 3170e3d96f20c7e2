// What the model reads when it stamps a script: the locale's time pattern in
// strftime's conversions, its designators, its short date, and the local
// time now. The model makes the clock texts from them under its rules,
// falling back to plain forms for texts a script cannot hold.
let timeFormat = null;

function timeFormats() {
  const time = new Intl.DateTimeFormat(undefined, { timeStyle: "medium" });
  const parts = (h) => time.formatToParts(new Date(2000, 0, 1, h, 2, 3));
  const morning = parts(1);
  const twelve = morning.some((p) => p.type === "dayPeriod");
  const conversion = {
    hour: (p) => (twelve ? (p.value.length === 2 ? "%I" : "%l") : (p.value.length === 2 ? "%H" : "%k")),
    minute: () => "%M", second: () => "%S", dayPeriod: () => "%p",
    literal: (p) => p.value.replace(/%/g, "%%"),
  };
  const period = (ps) => (ps.find((p) => p.type === "dayPeriod") || { value: "" }).value;
  return {
    pattern: morning.map((p) => (conversion[p.type] ? conversion[p.type](p) : "")).join(""),
    am: period(morning),
    pm: period(parts(13)),
  };
}

export function clockInputs() {
  const f = timeFormat || (timeFormat = timeFormats());
  const now = new Date();
  return {
    ...f,
    date: new Intl.DateTimeFormat(undefined, { dateStyle: "short" }).format(now).replace(/%/g, "%%"),
    year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate(),
    hour: now.getHours(), minute: now.getMinutes(), second: now.getSeconds(),
  };
}
