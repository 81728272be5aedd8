// The ship panel: the summary lines, the static and dynamic speed tables, the commander's two
// settings and the cargo bar. Every value is a text of the core's "panel" answer, shown in the
// element named as the window's control (StaticText18, Edit3, ...). A preview's change shows
// beside its value, toned better / worse / neither as the core says.
export class ShipPanel {
    constructor(outputs, bars, { onCargoDrag, onCargo, onSpeed, onEconomy }) {
        this.outputs = new Map(outputs.map((output) => [output.id, output]));
        this.cargo = bars.cargo;
        this.speed = bars.speed;
        this.economy = bars.economy;
        this.marks = [];
        // The cargo follows the thumb while it is dragged and is loaded when it is let go; the
        // commander's settings take every step.
        this.cargo.addEventListener('input', () => onCargoDrag(Number(this.cargo.value)));
        this.cargo.addEventListener('change', () => onCargo(Number(this.cargo.value)));
        this.speed.addEventListener('input', () => onSpeed(Number(this.speed.value)));
        this.economy.addEventListener('input', () => onEconomy(Number(this.economy.value)));
    }

    // texts: the "panel" answer, {control: text}.
    show(texts) {
        for (const [control, text] of Object.entries(texts)) {
            const output = this.outputs.get(control);
            if (output && output.textContent !== text) output.textContent = text;
        }
    }

    // sliders: the "sliders" answer (or "cargo-drag"'s while the thumb moves).
    showBars(sliders) {
        setBar(this.cargo, sliders.cargo, sliders.cargo_max, sliders.cargo_step);
        setBar(this.speed, sliders.speed, sliders.speed_max, sliders.speed_step);
        setBar(this.economy, sliders.economy, sliders.economy_max, sliders.economy_step);
        this.show({ StaticText38: sliders.cargo_loaded, StaticText39: sliders.space_left });
        this.cargo.setAttribute('aria-valuetext', sliders.cargo_loaded);
        this.speed.setAttribute('aria-valuetext', `${sliders.speed} %`);
        this.economy.setAttribute('aria-valuetext', `${sliders.economy} %`);
    }

    // changes: [{control, mark, tone}] with tone "better", "worse" or "neither".
    showChanges(changes) {
        this.clearChanges();
        for (const { control, mark, tone } of changes) {
            const output = this.outputs.get(control);
            if (!output) continue;
            const span = document.createElement('span');
            span.className = `mark ${tone}`;
            span.id = `${control}Change`;
            span.textContent = mark;
            output.after(span);
            this.marks.push(span);
        }
    }

    clearChanges() {
        for (const span of this.marks) span.remove();
        this.marks = [];
    }
}

function setBar(bar, value, maximum, step) {
    if (bar.max !== String(maximum)) bar.max = String(maximum);
    if (bar.step !== String(step)) bar.step = String(step);
    if (bar.value !== String(value)) bar.value = String(value);
}
