// The chart of speed and Helium-3 use against the cargo for two designs, drawn with uPlot. It
// draws what compare-view answers: both curves, a mark at each design's loaded cargo, and under the
// chart the values of every curve at the pointer's cargo. The two curves have points at different
// cargoes (each hold is cut into the same number of steps), so the chart runs on the union of
// both and each curve's readout takes its own point nearest to the pointer, as the window does.
import uPlot from 'uplot';
import { filled, styleColour } from './dom.js';
import { download } from './files.js';

const SideLetters = ['A', 'B'];

// The values a JSON answer holds, written with the window's decimal point; the core writes them
// in their shortest exact form, and so does JavaScript.
export function decimal(value, point = ',') {
    return String(value).replace('.', point);
}

// Both curves on one rising cargo axis; a curve has null where only the other has a point.
export function alignCurves(curves) {
    const cargo = [...new Set(curves.flatMap((c) => c.cargo))].sort((x, y) => x - y);
    const at = new Map(cargo.map((x, i) => [x, i]));
    const series = [];
    for (const curve of curves) {
        const speed = new Array(cargo.length).fill(null);
        const fuel = new Array(cargo.length).fill(null);
        curve.cargo.forEach((x, k) => {
            speed[at.get(x)] = curve.speed[k];
            fuel[at.get(x)] = curve.fuel[k];
        });
        series.push(speed, fuel);
    }
    return [cargo, ...series];
}

// The index of the curve's point nearest to the cargo; the lower one on a tie.
export function nearestPoint(curve, cargo) {
    const xs = curve.cargo;
    let low = 0;
    let high = xs.length;
    while (low < high) {
        const middle = (low + high) >> 1;
        if (xs[middle] < cargo) low = middle + 1;
        else high = middle;
    }
    if (low === xs.length || (low > 0 && cargo - xs[low - 1] <= xs[low] - cargo)) {
        return Math.max(0, low - 1);
    }
    return low;
}

export class CargoChart {
    // root: an element the chart fills; texts: the core's texts of the comparison; point: the
    // decimal point of shown numbers.
    constructor(root, texts, point = ',') {
        this.root = root;
        this.texts = texts;
        this.point = point;
        this.view = null;
        this.plot = null;
        this.chart = document.createElement('div');
        this.chart.className = 'cargo-chart';
        this.legend = document.createElement('ul');
        this.legend.className = 'chart-legend';
        this.legend.setAttribute('aria-label', texts.curves_name);
        this.readout = document.createElement('div');
        this.readout.className = 'chart-readout';
        this.readout.setAttribute('role', 'status');
        this.readout.setAttribute('aria-label', texts.readout_name);
        this.readout.setAttribute('aria-live', 'polite');
        root.append(this.chart, this.legend, this.readout);
        this.resizer = new ResizeObserver(() => this.fit());
        this.resizer.observe(root);
        // The colours are read when the chart is built: a change of scheme builds it anew.
        matchMedia('(prefers-color-scheme: dark)').addEventListener('change', () => {
            if (!this.view) return;
            this.plot?.destroy();
            this.plot = null;
            this.show(this.view);
        });
    }

    size() {
        const width = Math.max(240, Math.floor(this.root.clientWidth));
        return { width, height: Math.round(Math.min(360, Math.max(220, width * 0.55))) };
    }

    fit() {
        if (this.plot) this.plot.setSize(this.size());
    }

    // view: compare-view's answer. The series stay; only the data and the names change, so that
    // a new pick or a new travel mode redraws without building the chart again.
    show(view) {
        this.view = view;
        const shown = view.curves.filter((c) => c.cargo.length > 0);
        const data = alignCurves(shown);
        if (!this.plot || this.plot.series.length !== data.length) {
            this.build(shown.length);
        }
        this.labels = shown.flatMap((_, side) => {
            const name = `${SideLetters[side]} (${view.names[side]})`;
            return [filled(this.texts.speed_curve, name), filled(this.texts.fuel_curve, name)];
        });
        // Each curve's own entry: the side's colour, solid for the speed, dashed for Helium-3.
        this.legend.replaceChildren(...this.labels.map((label, i) => {
            const item = document.createElement('li');
            const sample = document.createElement('span');
            sample.className = `sample side-${SideLetters[i >> 1].toLowerCase()}${i % 2 ? ' dashed' : ''}`;
            item.append(sample, label);
            return item;
        }));
        this.plot.setData(data);
        this.readout.textContent = '';
    }

    build(sides) {
        this.plot?.destroy();
        const ground = this.root;
        const strokes = [styleColour(ground, '--side-a'), styleColour(ground, '--side-b')];
        const ink = styleColour(ground, '--ink');
        const series = [{ label: this.texts.cargo_axis }];
        for (let side = 0; side < sides; ++side) {
            series.push(
                { label: '', scale: 'speed', stroke: strokes[side], width: 2, spanGaps: true,
                  points: { show: false } },
                { label: '', scale: 'fuel', stroke: strokes[side], width: 2, dash: [8, 5],
                  spanGaps: true, points: { show: false } },
            );
        }
        // Every axis writes its numbers with the window's decimal point and no grouping.
        const axis = { stroke: ink, grid: { stroke: styleColour(ground, '--rule') },
                       ticks: { stroke: styleColour(ground, '--rule') },
                       values: (u, ticks) => ticks.map((t) => decimal(+t.toPrecision(6), this.point)) };
        const options = {
            ...this.size(),
            scales: { x: { time: false }, speed: { range: (u, lo, hi) => [0, hi * 1.05 || 1] },
                      fuel: { range: (u, lo, hi) => [0, hi * 1.05 || 1] } },
            axes: [
                { ...axis, label: this.texts.cargo_axis },
                { ...axis, scale: 'speed', label: this.texts.speed_axis },
                { ...axis, scale: 'fuel', side: 1, label: this.texts.fuel_axis, grid: { show: false } },
            ],
            series,
            legend: { show: false },
            cursor: { drag: { x: false, y: false }, points: { show: false } },
            hooks: {
                setCursor: [(u) => this.showReadout(u)],
                draw: [(u) => this.drawMarks(u)],
            },
        };
        this.plot = new uPlot(options, [[]], this.chart);
        this.plot.over.setAttribute('aria-hidden', 'true');
    }

    // The values of every curve at the pointer's cargo.
    showReadout(u) {
        const index = u.cursor.idx;
        if (index == null || !this.view) return;
        const cargo = u.data[0][index];
        this.readout.textContent = '';
        this.view.curves.forEach((curve, side) => {
            if (curve.cargo.length === 0) return;
            const k = nearestPoint(curve, cargo);
            const line = document.createElement('div');
            line.className = `readout-side side-${SideLetters[side].toLowerCase()}`;
            line.textContent = filled(this.texts.readout, `${SideLetters[side]} (${this.view.names[side]})`,
                curve.cargo[k], decimal(curve.speed[k], this.point),
                decimal(curve.fuel[k], this.point), decimal(curve.combat[k], this.point));
            line.dataset.cargo = String(curve.cargo[k]);
            line.dataset.speed = String(curve.speed[k]);
            line.dataset.fuel = String(curve.fuel[k]);
            line.dataset.combat = String(curve.combat[k]);
            this.readout.append(line);
        });
    }

    // A ringed dot on each design's curves at its loaded cargo.
    drawMarks(u) {
        if (!this.view) return;
        const ctx = u.ctx;
        const strokes = [styleColour(this.root, '--side-a'), styleColour(this.root, '--side-b')];
        this.view.curves.forEach((curve, side) => {
            const mark = this.view.marks[side];
            if (curve.cargo.length === 0 || !mark) return;
            for (const [value, scale] of [[mark.speed, 'speed'], [mark.fuel, 'fuel']]) {
                if (!Number.isFinite(value)) continue;
                const x = u.valToPos(mark.cargo, 'x', true);
                const y = u.valToPos(value, scale, true);
                ctx.save();
                ctx.beginPath();
                ctx.arc(x, y, 5 * devicePixelRatio, 0, 2 * Math.PI);
                ctx.fillStyle = strokes[side];
                ctx.strokeStyle = styleColour(this.root, '--ink');
                ctx.lineWidth = devicePixelRatio;
                ctx.fill();
                ctx.stroke();
                ctx.restore();
            }
        });
    }

    // The chart as a PNG: the designs' names and the travel mode above it, the legend below.
    picture() {
        const source = this.plot.ctx.canvas;
        const ratio = source.width / this.plot.width;
        const lines = this.labels;
        const strokes = [styleColour(this.root, '--side-a'), styleColour(this.root, '--side-b')];
        const head = 28 * ratio;
        const legend = (lines.length * 20 + 8) * ratio;
        const canvas = document.createElement('canvas');
        canvas.width = source.width;
        canvas.height = source.height + head + legend;
        const ctx = canvas.getContext('2d');
        ctx.fillStyle = styleColour(this.root, '--ground');
        ctx.fillRect(0, 0, canvas.width, canvas.height);
        ctx.fillStyle = styleColour(this.root, '--ink');
        ctx.font = `${14 * ratio}px sans-serif`;
        ctx.fillText(this.title(), 8 * ratio, 19 * ratio);
        ctx.drawImage(source, 0, head);
        lines.forEach((label, i) => {
            const y = source.height + head + (i * 20 + 16) * ratio;
            ctx.strokeStyle = strokes[i >> 1];
            ctx.lineWidth = 2 * ratio;
            ctx.setLineDash(i % 2 ? [8 * ratio, 5 * ratio] : []);
            ctx.beginPath();
            ctx.moveTo(8 * ratio, y - 5 * ratio);
            ctx.lineTo(40 * ratio, y - 5 * ratio);
            ctx.stroke();
            ctx.fillText(label, 48 * ratio, y);
        });
        return canvas;
    }

    title() {
        return filled(this.texts.picture_title, ...this.view.names, this.view.mode);
    }

    // Saves the picture through a download, named after the designs and the travel mode.
    save() {
        if (!this.plot || !this.view) return;
        const name = filled(this.texts.picture_file, ...this.view.names, this.view.mode).replace(/[\\/:*?"<>|\u0000-\u001f]/g, '_');
        this.picture().toBlob((blob) => download(blob, name, 'image/png'), 'image/png');
    }
}
