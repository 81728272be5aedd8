// The tab "Все  проекты": the project list, the name field with " + командир", the six actions,
// each project's own link, and the three summary lines of the chosen project. The list rows,
// the counter and the summary lines are the core's answers.
export class LibraryTab {
    constructor(root, handlers) {
        this.list = root.querySelector('#ListBox5');
        this.name = root.querySelector('#Edit23');
        this.commander = root.querySelector('#CheckBox1');
        this.counter = root.querySelector('#StaticText49');
        this.lines = ['#StaticText46', '#StaticText47', '#StaticText48'].map((s) => root.querySelector(s));
        const row = () => this.list.selectedIndex;
        const on = (selector, action) =>
            root.querySelector(selector).addEventListener('click', () => action());
        on('#BitBtn1', () => handlers.onRename(row(), this.name.value));
        on('#BitBtn2', () => handlers.onAdd(this.name.value, this.commander.checked));
        on('#BitBtn5', () => handlers.onReplace(row(), this.commander.checked));
        on('#BitBtn4', () => handlers.onLoad(row()));
        on('#BitBtn3', () => handlers.onDelete(row()));
        on('#projectLink', () => handlers.onCopyLink(row()));
        this.list.addEventListener('change', () => handlers.onSelect(row()));
        this.list.addEventListener('dblclick', () => handlers.onLoad(row()));
        this.list.addEventListener('keydown', (event) => {
            if (event.key === 'Delete') {
                event.preventDefault();
                handlers.onDelete(row());
            } else if (event.key === 'Enter') {
                event.preventDefault();
                handlers.onLoad(row());
            }
        });
    }

    // projects: the "projects" answer; counter: its shown text.
    show(projects, counter) {
        const names = projects.names;
        const same = names.length === this.list.options.length &&
            names.every((name, i) => this.list.options[i].text === name);
        if (!same) {
            const selected = this.list.selectedIndex;
            this.list.replaceChildren(...names.map((name) => new Option(name)));
            this.list.selectedIndex = selected < names.length ? selected : -1;
        }
        this.counter.textContent = counter;
    }

    showLines(lines) {
        lines.forEach((line, i) => { this.lines[i].textContent = line; });
    }

    setName(name) {
        this.name.value = name;
    }

    selectedRow() {
        return this.list.selectedIndex;
    }
}
