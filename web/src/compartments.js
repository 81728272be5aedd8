// The four compartment lists of the current design, each with its caption and free places. A
// row chosen previews its removal; the "Удалить" button, Delete or a double click removes it.
// Captions, counters and rows are the core's "compartments" answer as they are.

// The key of each list's name for screen readers among the core's texts of the compartments.
const NameKeys = {
    ListBox1: 'engine_name',
    ListBox3: 'weapon_name',
    ListBox4: 'armour_name',
    ListBox2: 'node_name',
};

export class CompartmentLists {
    constructor(root, { onSelect, onRemove }) {
        this.root = root;
        this.onSelect = onSelect;
        this.onRemove = onRemove;
        this.lists = new Map(); // list name → {compartment, list, remove, caption, counter}
        this.texts = {}; // the core's texts of the compartments, given before the first answer
    }

    // The lists in the window's order, built on the first answer.
    build(compartments) {
        const t = this.texts;
        for (const { compartment, list: name } of compartments) {
            const listName = t[NameKeys[name]] ?? '';
            const box = document.createElement('div');
            box.className = 'compartment';
            const heading = document.createElement('h3');
            const caption = document.createElement('span');
            const counter = document.createElement('output');
            counter.setAttribute('aria-label', (t.counter_name ?? '').replace('%1', listName));
            heading.append(caption, ' ', counter);
            const list = document.createElement('select');
            list.id = name;
            list.size = 5;
            list.title = t.list_tip ?? '';
            list.setAttribute('aria-label', listName);
            list.setAttribute('aria-keyshortcuts', 'Delete');
            const buttons = document.createElement('div');
            buttons.className = 'buttons';
            const remove = document.createElement('button');
            remove.type = 'button';
            remove.id = `${name}Remove`;
            remove.textContent = t.remove ?? '';
            remove.setAttribute('aria-label', `${t.remove ?? ''}: ${listName}`);
            remove.disabled = true;
            buttons.append(remove);
            box.append(heading, list, buttons);
            this.root.append(box);

            const removeSelected = () => {
                if (list.selectedIndex >= 0) this.onRemove(compartment, list.selectedIndex);
            };
            list.addEventListener('change', () => {
                this.clearSelection(name);
                remove.disabled = list.selectedIndex < 0;
                this.onSelect(compartment, list.selectedIndex);
            });
            list.addEventListener('dblclick', removeSelected);
            list.addEventListener('keydown', (event) => {
                if (event.key === 'Delete') {
                    event.preventDefault();
                    removeSelected();
                }
            });
            remove.addEventListener('click', removeSelected);
            this.lists.set(name, { compartment, list, remove, caption, counter });
        }
    }

    // compartments: the core's "compartments" answer.
    show(compartments) {
        if (this.lists.size === 0) this.build(compartments);
        for (const { list: name, caption, free, rows } of compartments) {
            const shown = this.lists.get(name);
            shown.caption.textContent = caption;
            shown.counter.textContent = free;
            const { list, remove } = shown;
            const same = rows.length === list.options.length &&
                rows.every((row, i) => list.options[i].text === row);
            if (!same) {
                const selected = list.selectedIndex;
                list.replaceChildren(...rows.map((row) => new Option(row)));
                list.selectedIndex = selected < rows.length ? selected : -1;
            }
            remove.disabled = list.selectedIndex < 0;
        }
    }

    clearSelection(except) {
        for (const [name, { list, remove }] of this.lists) {
            if (name === except) continue;
            list.selectedIndex = -1;
            remove.disabled = true;
        }
    }
}
