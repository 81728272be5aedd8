// The four compartment lists of the current design, each with its free places. A row chosen
// previews its removal; the "Удалить" button, Delete or a double click removes it. The lists'
// rows are the core's "lists" answer as they are.

// The window's places: engines and extra nodes above, weapons and armour below.
const Places = [
    { compartment: 1, list: 'ListBox1', counter: 'StaticText22', caption: 'Двигатель :', name: 'Двигательный отсек' },
    { compartment: 4, list: 'ListBox2', counter: 'StaticText25', caption: 'Дополнительные узлы :', name: 'Дополнительные узлы' },
    { compartment: 2, list: 'ListBox3', counter: 'StaticText23', caption: 'Оружие :', name: 'Оружейный отсек' },
    { compartment: 3, list: 'ListBox4', counter: 'StaticText24', caption: 'Броня :', name: 'Броня корабля' },
];

export class CompartmentLists {
    constructor(root, { onSelect, onRemove }) {
        this.lists = new Map();
        this.counters = new Map();
        for (const place of Places) {
            const box = document.createElement('div');
            box.className = 'compartment';
            const heading = document.createElement('h3');
            const counter = document.createElement('output');
            counter.id = place.counter;
            counter.setAttribute('aria-label', `${place.name}: свободных мест`);
            counter.textContent = '0';
            heading.append(`${place.caption} `, counter);
            const list = document.createElement('select');
            list.id = place.list;
            list.size = 5;
            list.title = 'Двойной щелчёк для удаления';
            list.setAttribute('aria-label', place.name);
            list.setAttribute('aria-keyshortcuts', 'Delete');
            const buttons = document.createElement('div');
            buttons.className = 'buttons';
            const remove = document.createElement('button');
            remove.type = 'button';
            remove.id = `${place.list}Remove`;
            remove.textContent = 'Удалить';
            remove.setAttribute('aria-label', `Удалить из: ${place.name}`);
            remove.disabled = true;
            buttons.append(remove);
            box.append(heading, list, buttons);
            root.append(box);

            const removeSelected = () => {
                if (list.selectedIndex >= 0) onRemove(place.compartment, list.selectedIndex);
            };
            list.addEventListener('change', () => {
                remove.disabled = list.selectedIndex < 0;
                onSelect(place.compartment, list.selectedIndex);
            });
            list.addEventListener('dblclick', removeSelected);
            list.addEventListener('keydown', (event) => {
                if (event.key === 'Delete') {
                    event.preventDefault();
                    removeSelected();
                }
            });
            remove.addEventListener('click', removeSelected);
            this.lists.set(place.list, { list, remove });
            this.counters.set(place.counter, counter);
        }
    }

    // lists: the "lists" answer; panel: the "panel" answer (the free places' counters).
    show(lists, panel) {
        for (const [name, { list, remove }] of this.lists) {
            const rows = lists[name] ?? [];
            const same = rows.length === list.options.length &&
                rows.every((row, i) => list.options[i].text === row);
            if (!same) {
                const selected = list.selectedIndex;
                list.replaceChildren(...rows.map((row) => new Option(row)));
                list.selectedIndex = selected < rows.length ? selected : -1;
            }
            remove.disabled = list.selectedIndex < 0;
        }
        for (const [control, counter] of this.counters) {
            if (panel[control] !== undefined) counter.textContent = panel[control];
        }
    }

    // The list and row chosen now, if any.
    selected() {
        for (const [name, { list }] of this.lists) {
            if (list.selectedIndex >= 0) {
                const place = Places.find((p) => p.list === name);
                return { compartment: place.compartment, row: list.selectedIndex };
            }
        }
        return null;
    }

    clearSelection(except) {
        for (const [name, { list, remove }] of this.lists) {
            if (name === except) continue;
            list.selectedIndex = -1;
            remove.disabled = true;
        }
    }

    listName(compartment) {
        return Places.find((p) => p.compartment === compartment).list;
    }
}
