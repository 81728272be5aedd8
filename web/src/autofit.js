// The auto-fitter region: the request (a goal, a second goal for the front, conditions, the cargo
// and the kinds to use), remembered in the browser; the searches run in a worker over a core of
// their own, with progress and "Стоп", so the page never waits on them. The design found is shown
// as autofit-view gives it beside the design being edited, and "Применить" fits it as one undo
// step; the front is a scatter chart whose points show their design and apply it on a click.
import { FrontChart } from './front-chart.js';
import { decimal } from './cargo-chart.js';
import { button, element, filled, option, tableHead } from './dom.js';

const StorageKey = 'kvarzon.autofit';

// What a search whose core gave up shows: the core's own texts are out of reach then. The search
// ends this way where it needs more memory than the browser gives the page.
const SearchFailed = 'Поиск прерван: браузеру не хватило памяти. Сузьте поиск (меньше видов ' +
    'комплектующих или строже условия) и повторите.';

function parsed(answer) {
    return typeof answer === 'string' ? JSON.parse(answer) : answer;
}

// How long a search asked to stop may take to answer before its worker is ended instead.
export const StopWait = 2000;

// A search worker that "Стоп" stops. Where the page is cross-origin isolated the worker's search
// reads a flag shared with the page (Atomics), so a stop hands back the best the search reached
// as a normal answer that is not proven best; where it is not (a host without the isolating
// headers, a page opened from a file), or when the search does not answer within StopWait of
// the flag, stopping ends the worker and loses what it had found. The next search then starts
// another worker.
export class SearchWorker {
    constructor(url) {
        this.url = url;
        this.worker = null;
        this.next = 0;
        this.pending = null;
        // Holds the id of the request to stop; ids only grow, so an old stop never stops a new one.
        this.flag = globalThis.crossOriginIsolated && typeof SharedArrayBuffer === 'function'
            ? new Int32Array(new SharedArrayBuffer(4)) : null;
    }

    run(lines, onProgress) {
        this.end();
        this.worker ??= new Worker(this.url, { type: 'module' });
        const id = ++this.next;
        return new Promise((resolve, reject) => {
            this.pending = { id, resolve, reject, timer: null };
            const settled = () => {
                clearTimeout(this.pending?.timer);
                this.pending = null;
            };
            this.worker.onmessage = ({ data }) => {
                if (data.id !== id) return;
                if ('progress' in data) {
                    onProgress?.(data.progress);
                    return;
                }
                settled();
                if ('failure' in data) {
                    // A core that gave up (out of memory, say) is of no use for the next search:
                    // that one starts another worker.
                    this.worker.terminate();
                    this.worker = null;
                    reject(Object.assign(new Error(data.failure), { failed: true }));
                } else {
                    resolve(parsed(data.answer));
                }
            };
            this.worker.onerror = (event) => {
                settled();
                this.worker = null;
                reject(new Error(event.message || 'worker'));
            };
            this.worker.postMessage({ id, lines, flag: this.flag });
        });
    }

    // Asks the search under way, if any, to stop: it answers what it reached, or, where it cannot
    // be asked or does not answer in time, it is ended and its promise settles as stopped.
    stop() {
        if (!this.pending) return false;
        if (!this.flag) return this.end();
        if (this.pending.timer === null) {
            Atomics.store(this.flag, 0, this.pending.id);
            this.pending.timer = setTimeout(() => this.end(), StopWait);
        }
        return true;
    }

    // Ends the search under way, if any, at once; its promise settles as stopped.
    end() {
        if (!this.pending) return false;
        const { reject, timer } = this.pending;
        clearTimeout(timer);
        this.pending = null;
        this.worker.terminate();
        this.worker = null;
        reject(Object.assign(new Error('stopped'), { stopped: true }));
        return true;
    }
}

// The request as the player left it, or null.
function remembered() {
    try {
        return JSON.parse(localStorage.getItem(StorageKey) ?? 'null');
    } catch {
        return null;
    }
}

export class AutofitRegion {
    // ask(line): the page's core session's parsed answer; texts: the core's texts of the
    // auto-fitter; onApplied(): the design changed.
    constructor(root, { ask, texts, onApplied, workerUrl, point = ',' }) {
        this.root = root;
        this.texts = texts;
        this.ask = ask;
        this.onApplied = onApplied;
        this.point = point;
        this.worker = new SearchWorker(workerUrl);
        this.found = null;
        this.front = [];
        this.frontGoals = [];
        this.hoverViews = new Map();
        root.classList.add('autofit');
        this.form = ask('autofit-form');
        this.build();
        this.restore(remembered());
    }

    quantitySelect(id) {
        const select = element('select');
        select.id = id;
        for (const q of this.form.quantities) select.append(option(q.name, q.caption));
        return select;
    }

    directionSelect(id, more, less) {
        const select = element('select');
        select.id = id;
        select.append(option('max', more), option('min', less));
        return select;
    }

    row(caption, id, ...controls) {
        const line = element('div', 'form-row');
        const label = element('label', '', caption);
        label.htmlFor = id;
        line.append(label, ...controls);
        return line;
    }

    build() {
        const t = this.texts;
        const form = element('form', 'autofit-request');
        form.addEventListener('submit', (event) => event.preventDefault());
        this.goal = this.quantitySelect('autofit-goal');
        this.goalDirection = this.directionSelect('autofit-goal-direction', t.most, t.least);
        this.goalDirection.setAttribute('aria-label', t.goal_direction_name);
        this.second = this.quantitySelect('autofit-second');
        this.second.value = 'speed.int'; // the window's dialog starts with the same pair
        this.secondDirection = this.directionSelect('autofit-second-direction', t.most, t.least);
        this.secondDirection.setAttribute('aria-label', t.second_direction_name);
        this.cargo = element('input');
        this.cargo.id = 'autofit-cargo';
        this.cargo.type = 'number';
        this.cargo.min = '0';
        this.cargo.step = '1';
        this.cargo.value = '0';
        form.append(
            this.row(t.goal, 'autofit-goal', this.goal, this.goalDirection),
            this.row(t.second, 'autofit-second', this.second, this.secondDirection),
            this.row(t.cargo, 'autofit-cargo', this.cargo),
        );

        const conditionsBox = element('fieldset', 'conditions');
        conditionsBox.append(element('legend', '', t.conditions));
        this.conditions = element('div', 'condition-rows');
        const addCondition = button(t.add_condition);
        addCondition.addEventListener('click', () => this.addCondition());
        conditionsBox.append(this.conditions, addCondition);

        const kindsBox = element('fieldset', 'kinds');
        kindsBox.append(element('legend', '', t.kinds));
        this.kinds = this.form.kinds.map((kind) => {
            const label = element('label', 'kind');
            const box = element('input');
            box.type = 'checkbox';
            box.checked = true;
            box.value = String(kind.id);
            label.append(box, ` ${kind.caption}`);
            kindsBox.append(label);
            return box;
        });
        form.append(conditionsBox, kindsBox);

        this.findButton = button(t.find, 'find');
        this.frontButton = button(t.front, 'front');
        this.stopButton = button(t.stop, 'stop');
        this.applyButton = button(t.apply, 'apply');
        this.stopButton.disabled = true;
        this.applyButton.disabled = true;
        this.progress = element('progress');
        this.progress.max = 1;
        this.progress.value = 0;
        this.progress.setAttribute('aria-label', t.progress_name);
        this.status = element('p', 'autofit-status');
        this.status.setAttribute('role', 'status');
        this.status.setAttribute('aria-label', t.status_name);
        const actions = element('div', 'autofit-actions');
        actions.append(this.findButton, this.frontButton, this.stopButton, this.applyButton, this.progress);
        form.append(actions, this.status);

        this.findButton.addEventListener('click', () => this.find());
        this.frontButton.addEventListener('click', () => this.findFront());
        this.stopButton.addEventListener('click', () => this.stop());
        this.applyButton.addEventListener('click', () => this.applyFound());

        const result = element('section', 'autofit-result');
        result.setAttribute('aria-label', t.result_name);
        this.parts = element('ul', 'parts found-parts');
        this.parts.setAttribute('aria-label', t.parts_name);
        this.values = element('table', 'autofit-values');
        this.valueRows = element('tbody');
        this.values.append(tableHead([t.quantity_column, t.found_column, t.difference_column]),
                           this.valueRows);
        result.append(this.parts, this.values);

        const frontBox = element('section', 'autofit-front');
        frontBox.setAttribute('aria-label', t.front);
        const chartBox = element('div', 'chart-box');
        this.tip = element('div', 'front-tip');
        this.tip.setAttribute('role', 'status');
        this.tip.setAttribute('aria-label', t.point_name);
        frontBox.append(chartBox, this.tip);
        this.root.append(form, result, frontBox);
        this.frontChart = new FrontChart(chartBox, {
            point: this.point,
            name: t.front_name,
            onHover: (index) => this.showPoint(index),
            onPick: (index) => this.apply(this.front[index].fit),
        });
    }

    addCondition(limit = { quantity: 'attack', atLeast: true, value: '0' }) {
        const t = this.texts;
        const line = element('div', 'condition');
        const n = this.conditions.children.length;
        const quantity = this.quantitySelect(`autofit-condition-${n}`);
        quantity.setAttribute('aria-label', t.quantity_column);
        quantity.value = limit.quantity;
        const side = element('select');
        side.append(option('>=', t.at_least), option('<=', t.at_most));
        side.value = limit.atLeast ? '>=' : '<=';
        side.setAttribute('aria-label', t.condition_name);
        const value = element('input');
        value.inputMode = 'decimal';
        value.value = String(limit.value).replace('.', this.point);
        value.setAttribute('aria-label', t.value_name);
        const remove = button(t.remove_condition);
        remove.addEventListener('click', () => line.remove());
        line.append(quantity, side, value, remove);
        this.conditions.append(line);
    }

    // The request as the form holds it.
    request() {
        return {
            goal: { quantity: this.goal.value, maximize: this.goalDirection.value === 'max' },
            second: { quantity: this.second.value, maximize: this.secondDirection.value === 'max' },
            limits: [...this.conditions.children].map((line) => {
                const [quantity, side, value] = line.querySelectorAll('select, input');
                return { quantity: quantity.value, atLeast: side.value === '>=',
                         value: value.value.trim().replace(',', '.') };
            }),
            cargo: this.cargo.value.trim() || '0',
            unused: this.kinds.filter((box) => !box.checked).map((box) => Number(box.value)),
        };
    }

    // A remembered request from an older page, or one changed by hand, keeps only what the form
    // can show; the core judges the rest when it is run.
    restore(saved) {
        if (!saved || typeof saved !== 'object') return;
        const names = new Set(this.form.quantities.map((q) => q.name));
        const goal = (select, direction, g) => {
            if (g && names.has(g.quantity)) select.value = g.quantity;
            if (g) direction.value = g.maximize === false ? 'min' : 'max';
        };
        goal(this.goal, this.goalDirection, saved.goal);
        goal(this.second, this.secondDirection, saved.second);
        for (const limit of Array.isArray(saved.limits) ? saved.limits : []) {
            if (limit && names.has(limit.quantity)) this.addCondition(limit);
        }
        if (/^\d+$/.test(String(saved.cargo ?? ''))) this.cargo.value = String(saved.cargo);
        const unused = new Set(Array.isArray(saved.unused) ? saved.unused : []);
        for (const box of this.kinds) box.checked = !unused.has(Number(box.value));
    }

    remember(request) {
        try {
            localStorage.setItem(StorageKey, JSON.stringify(request));
        } catch {
            // A browser that keeps nothing (private mode, full storage) only forgets the request.
        }
    }

    // The command's words after its goals: the conditions, the cargo and the kinds.
    conditionWords(request) {
        const words = request.limits.map((l) => `${l.quantity}${l.atLeast ? '>=' : '<='}${l.value}`);
        words.push(`cargo=${request.cargo}`);
        if (request.unused.length > 0) {
            const used = this.kinds.filter((box) => box.checked).map((box) => box.value);
            words.push(`use=${used.join(',')}`);
        }
        return words;
    }

    // The worker's core searches the hull the design being edited has.
    hullLine() {
        const { ship } = this.ask('state');
        return `hull ${ship.race} ${ship.kb_level} ${ship.hull_class} ${ship.hull_level}`;
    }

    setSearching(on) {
        this.findButton.disabled = on;
        this.frontButton.disabled = on;
        this.stopButton.disabled = !on;
        this.applyButton.disabled = on || !this.found;
        // Moving but with no share shown until the search reports one: much of a search is
        // spent before the part that counts its steps.
        if (on) this.progress.removeAttribute('value');
        else this.progress.value = 1;
        if (on) this.status.textContent = this.texts.searching;
        this.root.setAttribute('aria-busy', String(on));
    }

    async search(line) {
        const request = this.request();
        this.remember(request);
        this.setSearching(true);
        try {
            return await this.worker.run([this.hullLine(), line],
                                         (share) => { this.progress.value = share; });
        } catch (error) {
            this.status.textContent = error.stopped ? this.texts.stopped
                : error.failed ? SearchFailed : error.message;
            return null;
        } finally {
            this.setSearching(false);
        }
    }

    goalWords(goal) {
        return `${goal.maximize ? 'max' : 'min'} ${goal.quantity}`;
    }

    async find() {
        const request = this.request();
        this.found = null;
        this.showFound(null);
        const answer = await this.search(
            ['optimize', this.goalWords(request.goal), ...this.conditionWords(request)].join(' '));
        if (!answer) return;
        if (answer.error) {
            this.status.textContent = answer.error;
        } else if (!answer.found) {
            this.status.textContent = answer.proven === false
                ? this.texts.stopped : this.texts.none_found;
        } else {
            this.found = { fit: answer.fit, cargo: request.cargo };
            this.showFound(this.found);
            this.status.textContent = answer.proven === false
                ? this.texts.stopped_best : this.texts.found;
        }
        this.applyButton.disabled = !this.found;
    }

    async findFront() {
        const request = this.request();
        const answer = await this.search(['pareto', this.goalWords(request.goal),
                                          this.goalWords(request.second),
                                          ...this.conditionWords(request)].join(' '));
        if (!answer) return;
        if (answer.error) {
            this.status.textContent = answer.error;
            return;
        }
        const caption = (name) => this.form.quantities.find((q) => q.name === name).caption;
        this.front = answer.front;
        this.frontCargo = request.cargo;
        this.frontGoals = [caption(request.goal.quantity), caption(request.second.quantity)];
        this.hoverViews.clear();
        this.tip.textContent = '';
        this.frontChart.show(this.front, this.frontGoals);
        const points = filled(this.texts.front_points, this.front.length);
        // A front stopped early holds what the search reached: not proven whole.
        if (answer.proven !== false) this.status.textContent = points;
        else if (this.front.length === 0) this.status.textContent = this.texts.stopped;
        else this.status.textContent = `${this.texts.stopped}. ${points}`;
    }

    stop() {
        // Once asked, the search has nothing more to be told while it hands its answer back.
        if (this.worker.stop()) this.stopButton.disabled = true;
    }

    viewOf(fit, cargo) {
        return this.ask(`autofit-view ${cargo} ${fit.flat().join(' ')}`);
    }

    showFound(found) {
        if (!found) {
            this.parts.replaceChildren();
            this.valueRows.replaceChildren();
            return;
        }
        const view = this.viewOf(found.fit, found.cargo);
        if (!view.fitted) return;
        this.parts.replaceChildren(...view.parts.map((text) => element('li', '', text)));
        this.valueRows.replaceChildren(...view.rows.map((row) => {
            const line = element('tr', `verdict-${row.verdict}`);
            const caption = element('th', '', row.caption);
            caption.scope = 'row';
            line.append(caption, element('td', '', row.found),
                        element('td', 'difference', row.difference));
            return line;
        }));
    }

    // A front point's two values and its design.
    showPoint(index) {
        const point = this.front[index];
        if (!point) return;
        if (!this.hoverViews.has(index)) {
            this.hoverViews.set(index, this.viewOf(point.fit, this.frontCargo));
        }
        const view = this.hoverViews.get(index);
        const lines = this.frontGoals.map((caption, i) => `${caption}: ${decimal(point.values[i], this.point)}`);
        this.tip.replaceChildren(...[...lines, ...(view.parts ?? [])].map((text) => element('div', '', text)));
    }

    apply(fit) {
        const answer = this.ask(`apply ${fit.flat().join(' ')}`);
        if (answer.applied) {
            this.onApplied?.();
            if (this.found) this.showFound(this.found);
        }
        return answer;
    }

    applyFound() {
        if (this.found) this.apply(this.found.fit);
    }
}
