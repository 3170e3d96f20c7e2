// Number steppers as the window's number boxes behave: a held button
// repeats, PageUp and PageDown take a page of steps, Home and End go to the
// ends, the wheel steps once a notch (a page of steps with Ctrl). The model
// says how many steps a page is and where the ends are.
const REPEAT_DELAY_MS = 500;   // the first repeat after this long, then faster
const REPEAT_FIRST_MS = 150;
const REPEAT_FASTEST_MS = 30;

const stepperOf = (target) => target && target.closest && target.closest(".stepper[data-name]");

export function bindSteppers(session) {
  const pageSteps = session.tables().pageSteps;
  const stepNumber = (name, steps) => session.act(() => session.bridge.stepNumberBy(name, steps));
  let held = null;
  const stopRepeat = () => { if (held) clearTimeout(held.timer); };

  document.addEventListener("pointerdown", (ev) => {
    stopRepeat();
    held = null;
    const stepper = stepperOf(ev.target);
    const button = ev.target.closest && ev.target.closest("button");
    if (!stepper || !button || ev.button !== 0 || button.disabled) return;
    const buttons = [...stepper.querySelectorAll("button")];
    const direction = button === buttons[buttons.length - 1] ? 1 : -1;
    held = { repeated: false, timer: 0 };
    button.addEventListener("pointerleave", stopRepeat, { once: true });
    const repeat = (wait) => {
      held.timer = setTimeout(() => {
        if (button.disabled) return;
        held.repeated = true;
        stepNumber(stepper.dataset.name, direction);
        repeat(Math.max(REPEAT_FASTEST_MS, wait * 0.85));
      }, wait);
    };
    held.timer = setTimeout(() => repeat(REPEAT_FIRST_MS), REPEAT_DELAY_MS - REPEAT_FIRST_MS);
  });
  for (const type of ["pointerup", "pointercancel", "blur"]) window.addEventListener(type, stopRepeat);
  // The click that ends a repeat is no step of its own.
  document.addEventListener("click", (ev) => {
    if (held && held.repeated && stepperOf(ev.target)) ev.stopPropagation();
    held = null;
  }, true);

  document.addEventListener("keydown", (ev) => {
    const stepper = stepperOf(ev.target);
    if (!stepper || ev.ctrlKey || ev.altKey || ev.metaKey) return;
    const value = document.getElementById(stepper.dataset.name);
    const name = stepper.dataset.name;
    if (ev.key === "PageUp" || ev.key === "PageDown") stepNumber(name, (ev.key === "PageUp" ? 1 : -1) * pageSteps);
    else if ((ev.key === "Home" || ev.key === "End") && value)
      session.act(() => session.bridge.setNumber(name, Number(value.getAttribute(ev.key === "Home" ? "aria-valuemin" : "aria-valuemax"))));
    else return;
    ev.preventDefault();
  });

  let wheel = 0;
  document.addEventListener("wheel", (ev) => {
    const stepper = stepperOf(ev.target);
    if (!stepper) return;
    ev.preventDefault();
    wheel += ev.deltaMode === WheelEvent.DOM_DELTA_PIXEL ? ev.deltaY / 100 : ev.deltaY / 3;
    const notches = Math.trunc(wheel);
    if (!notches) return;
    wheel -= notches;
    stepNumber(stepper.dataset.name, -notches * (ev.ctrlKey ? pageSteps : 1));
  }, { passive: false });
}
