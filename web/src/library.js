// The tab "Все  проекты": the project list, the name field with " + командир", the six actions,
// each project's own link, and the three summary lines of the chosen project, all as the core's
// "library" answer has them.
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

    // library: the core's "library" answer. The name field shows the core's name whenever that
    // changes (a project chosen, a code pasted), and keeps what the player types otherwise; so does
    // " + командир".
    show(library) {
        const names = library.names;
        const same = names.length === this.list.options.length &&
            names.every((name, i) => this.list.options[i].text === name);
        if (!same) this.list.replaceChildren(...names.map((name) => new Option(name)));
        if (this.list.selectedIndex !== library.selected) this.list.selectedIndex = library.selected;
        this.counter.textContent = library.counter;
        [library.hull, library.race, library.commander].forEach((line, i) => {
            this.lines[i].textContent = line;
        });
        if (library.name !== this.coreName) {
            this.coreName = library.name;
            this.name.value = library.name;
        }
        if (library.with_commander !== this.coreCommander) {
            this.coreCommander = library.with_commander;
            this.commander.checked = library.with_commander;
        }
    }
}
