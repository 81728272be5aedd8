// The trade-off front as a scatter chart: one point per design of pareto's answer, the first goal
// across, the second up. Hovering a point (or stepping to it with the arrow keys) names it to
// onHover; a click or Enter on it hands it to onPick.
import uPlot from 'uplot';
import { decimal } from './cargo-chart.js';
import { filled, styleColour } from './dom.js';

export class FrontChart {
    // name: the core's name of the chart, %1 and %2 the goals' captions.
    constructor(root, { onHover, onPick, name, point = ',' }) {
        this.root = root;
        this.name = name;
        this.onHover = onHover;
        this.onPick = onPick;
        this.point = point;
        this.plot = null;
        this.points = [];
        this.chosen = null;
        this.box = document.createElement('div');
        this.box.className = 'front-chart';
        root.append(this.box);
        this.resizer = new ResizeObserver(() => this.plot?.setSize(this.size()));
        this.resizer.observe(root);
        // The colours are read when the chart is built: a change of scheme builds it anew.
        matchMedia('(prefers-color-scheme: dark)').addEventListener('change', () => {
            if (!this.plot) return;
            this.captions = null;
            this.show(this.points, this.plot.series.slice(0, 2).map((s) => s.label));
        });
    }

    size() {
        const width = Math.max(240, Math.floor(this.root.clientWidth));
        return { width, height: Math.round(Math.min(340, Math.max(200, width * 0.5))) };
    }

    // front: pareto's points ({values: [V1, V2], fit}); captions: the two goals' captions.
    show(front, captions) {
        this.points = front;
        this.chosen = null;
        const data = [front.map((p) => p.values[0]), front.map((p) => p.values[1])];
        if (!this.plot || this.captions?.join() !== captions.join()) {
            this.captions = captions;
            this.build(captions);
        }
        this.plot.setData(data);
    }

    build(captions) {
        this.plot?.destroy();
        const ink = styleColour(this.root, '--ink');
        const rule = styleColour(this.root, '--rule');
        const axis = { stroke: ink, grid: { stroke: rule }, ticks: { stroke: rule },
                       values: (u, ticks) => ticks.map((t) => decimal(+t.toPrecision(6), this.point)) };
        const options = {
            ...this.size(),
            scales: { x: { time: false } },
            axes: [{ ...axis, label: captions[0] }, { ...axis, label: captions[1] }],
            series: [
                { label: captions[0] },
                { label: captions[1], stroke: styleColour(this.root, '--side-a'),
                  fill: styleColour(this.root, '--side-a'), paths: () => null,
                  points: { show: true, size: 7, fill: styleColour(this.root, '--side-a') } },
            ],
            legend: { show: false },
            cursor: { drag: { x: false, y: false }, points: { size: 12 } },
            hooks: { setCursor: [(u) => this.hovered(u.cursor.idx)] },
        };
        this.plot = new uPlot(options, [[], []], this.box);
        const over = this.plot.over;
        over.tabIndex = 0;
        over.setAttribute('role', 'slider');
        over.setAttribute('aria-label', filled(this.name, captions[0], captions[1]));
        over.addEventListener('click', () => {
            if (this.chosen != null) this.onPick(this.chosen);
        });
        over.addEventListener('keydown', (event) => this.key(event));
    }

    hovered(index) {
        if (index == null || index === this.chosen) return;
        this.chosen = index;
        const [x, y] = this.points[index].values;
        this.plot.over.setAttribute('aria-valuetext',
            `${decimal(x, this.point)}; ${decimal(y, this.point)}`);
        this.onHover(index);
    }

    // The arrows step from point to point along the front; Enter applies the one shown.
    key(event) {
        const count = this.points.length;
        if (count === 0) return;
        const steps = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1, Home: -count, End: count };
        if (event.key === 'Enter' && this.chosen != null) {
            this.onPick(this.chosen);
        } else if (event.key in steps) {
            const index = Math.min(count - 1, Math.max(0, (this.chosen ?? -1) + steps[event.key]));
            this.pointAt(index);
        } else {
            return;
        }
        event.preventDefault();
    }

    // Moves the cursor onto a point, as the pointer would.
    pointAt(index) {
        const u = this.plot;
        const [x, y] = this.points[index].values;
        u.setCursor({ left: u.valToPos(x, 'x'), top: u.valToPos(y, 'y') });
        this.hovered(index);
    }
}
