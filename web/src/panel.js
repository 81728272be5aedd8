// The ship panel: the summary lines, the static and dynamic speed tables, the commander's two
// settings and the cargo bar. Every value is a text of the core's "panel" answer, shown in the
// element named as the window's control (StaticText18, Edit3, ...). A preview's change shows
// beside its value, toned better / worse / neither as the core says.
export class ShipPanel {
    constructor(root, { onCargo, onSpeed, onEconomy }) {
        this.root = root;
        this.outputs = new Map();
        for (const output of root.querySelectorAll('output[id]')) this.outputs.set(output.id, output);
        this.cargo = root.querySelector('#cargoBar');
        this.speed = root.querySelector('#speedBar');
        this.economy = root.querySelector('#economyBar');
        this.marks = [];
        // A bar reports the player's moves: input while dragging, change on release.
        this.cargo.addEventListener('input', () => onCargo(Number(this.cargo.value)));
        this.speed.addEventListener('input', () => onSpeed(Number(this.speed.value)));
        this.economy.addEventListener('input', () => onEconomy(Number(this.economy.value)));
    }

    // texts: {control: text} as "panel" answers; ship: the "state" answer's ship.
    show(texts, ship) {
        for (const [control, text] of Object.entries(texts)) {
            const output = this.outputs.get(control);
            if (output && output.textContent !== text) output.textContent = text;
        }
        if (ship) {
            this.setBar(this.cargo, ship.cargo_load, ship.free_capacity < 0 ? 0 : ship.free_capacity);
            this.setBar(this.speed, ship.speed_percent);
            this.setBar(this.economy, ship.economy_percent);
        }
    }

    setBar(bar, value, maximum) {
        if (maximum !== undefined && Number(bar.max) !== maximum) bar.max = String(maximum);
        if (Number(bar.value) !== value) bar.value = String(value);
        const shown = this.outputs.get(bar.id === 'cargoBar' ? 'StaticText38'
            : bar.id === 'speedBar' ? 'StaticText42' : 'StaticText43');
        if (shown) bar.setAttribute('aria-valuetext', shown.textContent);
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
