// The comparison region: two designs picked from the design being edited and the library's
// projects, every value of the ship panel side by side with the difference judged for the player,
// both parts lists, what to remove and to fit for the same hull, and the chart against the cargo.
// Everything shown is compare-view's answer; the region only lays it out and says what was picked.
import { CargoChart } from './cargo-chart.js';
import { button, element, filled, option, tableHead } from './dom.js';

function labelled(caption, control, id) {
    const label = element('label', 'picker', caption);
    control.id = id;
    label.htmlFor = id;
    const box = element('div', 'picker-row');
    box.append(label, control);
    return box;
}

function fillSelect(select, names, chosen) {
    select.replaceChildren(...names.map((name, i) => option(String(i), name)));
    select.value = String(Math.min(chosen, names.length - 1));
}

export class CompareRegion {
    // ask(line): the core's parsed answer to a command line; texts: the core's texts of the
    // comparison; point: the decimal point shown.
    constructor(root, ask, texts, point = ',') {
        this.root = root;
        this.ask = ask;
        this.texts = texts;
        const t = texts;
        this.picks = [0, 1];
        this.mode = 0;
        root.classList.add('compare');

        this.pickers = [element('select'), element('select')];
        this.modes = element('select');
        this.save = button(t.save_picture, 'save-chart');
        const controls = element('div', 'compare-controls');
        controls.append(
            labelled(t.project_a, this.pickers[0], 'compare-a'),
            labelled(t.project_b, this.pickers[1], 'compare-b'),
            labelled(t.mode_caption, this.modes, 'compare-mode'),
            this.save,
        );
        this.message = element('p', 'compare-message');
        this.message.setAttribute('role', 'alert');

        this.table = element('table', 'compare-table');
        this.body = element('tbody');
        this.table.append(tableHead([t.value_column, 'A', 'B', t.difference_column]), this.body);
        const tableBox = element('div', 'compare-table-box');
        tableBox.append(this.table);

        this.partLists = [element('ul', 'parts parts-a'), element('ul', 'parts parts-b')];
        this.swap = element('ul', 'parts swap');
        const lists = element('div', 'compare-lists');
        [t.parts_a, t.parts_b, t.swap].forEach((caption, i) => {
            const box = element('section', 'compare-list');
            const list = [...this.partLists, this.swap][i];
            const title = element('h3', '', caption);
            title.id = `compare-list-${i}`;
            list.setAttribute('aria-labelledby', title.id);
            box.append(title, list);
            lists.append(box);
        });

        const chartBox = element('div', 'chart-box');
        root.append(controls, this.message, tableBox, lists, chartBox);
        this.chart = new CargoChart(chartBox, texts, point);

        this.pickers.forEach((picker, side) => picker.addEventListener('change', () => {
            const picks = [...this.picks];
            picks[side] = Number(picker.value);
            this.show(picks, this.mode);
        }));
        this.modes.addEventListener('change', () => this.show(this.picks, Number(this.modes.value)));
        this.save.addEventListener('click', () => this.chart.save());
    }

    // Shows the picks again, after the design or the library changed; picks the library no longer
    // has go back to the design being edited, as the window's do.
    refresh() {
        this.show(this.picks, this.mode, true);
    }

    show(picks, mode, quiet = false) {
        let view = this.ask(`compare-view ${mode} ${picks[0]} ${picks[1]}`);
        if (view.error && quiet) {
            picks = [0, 0];
            view = this.ask(`compare-view ${mode} 0 0`);
        }
        if (view.error) {
            // The picks stay as they were; the pickers show them again.
            this.message.textContent = view.error;
            this.pickers.forEach((p, side) => { p.value = String(this.picks[side]); });
            return;
        }
        this.message.textContent = '';
        this.picks = picks;
        this.mode = mode;
        this.view = view;
        this.pickers.forEach((p, side) => fillSelect(p, view.choices, picks[side]));
        fillSelect(this.modes, view.modes, mode);
        this.showRows(view.rows);
        view.parts.forEach((lines, side) => this.showParts(this.partLists[side], lines, side));
        this.showSwap(view);
        this.chart.show(view);
    }

    showRows(rows) {
        this.body.replaceChildren(...rows.map((row) => {
            const line = element('tr', `verdict-${row.verdict}`);
            const caption = element('th', '', row.caption);
            caption.scope = 'row';
            const difference = element('td', 'difference', row.difference);
            const verdict = { better: this.texts.better, worse: this.texts.worse,
                              differs: this.texts.differs }[row.verdict];
            if (verdict) difference.title = verdict;
            line.append(caption, element('td', '', row.a), element('td', '', row.b), difference);
            return line;
        }));
    }

    showParts(list, lines, side) {
        const items = [];
        let compartment = '';
        for (const line of lines) {
            if (line.compartment !== compartment) {
                compartment = line.compartment;
                items.push(element('li', 'heading', compartment));
            }
            const item = element('li', line.only_here ? 'only-here' : '', line.text);
            if (line.only_here) item.title = filled(this.texts.only_in, side === 0 ? 'A' : 'B');
            items.push(item);
        }
        if (lines.length === 0) items.push(element('li', 'heading', this.texts.no_parts));
        list.replaceChildren(...items);
    }

    showSwap(view) {
        const t = this.texts;
        const items = [];
        if (!view.same_hull) {
            items.push(element('li', 'heading', t.hulls_differ), element('li', '', t.rebuilt));
        } else if (view.to_remove.length === 0 && view.to_fit.length === 0) {
            items.push(element('li', 'heading', t.same_parts));
        } else {
            for (const [caption, texts, kind] of [[t.to_remove, view.to_remove, 'remove'],
                                                  [t.to_fit, view.to_fit, 'fit']]) {
                if (texts.length === 0) continue;
                items.push(element('li', 'heading', caption));
                for (const text of texts) items.push(element('li', `swap-${kind}`, text));
            }
        }
        this.swap.replaceChildren(...items);
    }
}
