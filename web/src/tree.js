// The component tree: the branches with their kinds, a kind that can't be fitted now greyed
// with the core's reason as its tooltip and description. Keys as in a tree view: Up and Down
// move, Right opens a branch (or goes into it), Left closes it (or goes to its branch), Home
// and End, Enter on a kind adds it. Only what is shown can be reached; the search keeps the
// kinds the core finds and opens their branches.
export class ComponentTree {
    constructor(root, search, { onSelect, onActivate, onSearch }) {
        this.root = root;
        this.search = search;
        this.items = new Map(); // id → <li>
        this.selectedId = -1;
        this.onSelect = onSelect;
        root.addEventListener('click', (event) => {
            const item = event.target.closest('[role="treeitem"]');
            if (!item) return;
            const id = Number(item.dataset.id);
            if (item.hasAttribute('aria-expanded') && event.target.closest('.node')) {
                this.toggle(item);
            }
            this.select(id);
        });
        root.addEventListener('dblclick', (event) => {
            const item = event.target.closest('[role="treeitem"]:not([aria-expanded])');
            if (item) onActivate(Number(item.dataset.id));
        });
        root.addEventListener('keydown', (event) => this.key(event, onActivate));
        search.addEventListener('input', () => onSearch(search.value));
        search.addEventListener('keydown', (event) => {
            if (event.key === 'Escape' && search.value !== '') {
                event.preventDefault();
                search.value = '';
                onSearch('');
            } else if (event.key === 'ArrowDown') {
                event.preventDefault();
                const shown = this.visible();
                const current = this.items.get(this.selectedId);
                if (shown.length > 0 && !shown.includes(current)) this.select(Number(shown[0].dataset.id));
                root.focus();
            }
        });
    }

    // branches: the core's "tree" answer: [{id, caption, kinds: [{id, caption, greyed, reason}]}]
    build(branches) {
        const nodes = branches.map((branch) => {
            const item = this.item(branch.id, branch.caption);
            item.setAttribute('aria-expanded', 'false');
            const group = document.createElement('ul');
            group.setAttribute('role', 'group');
            group.className = 'branch';
            group.append(...branch.kinds.map((kind) => this.item(kind.id, kind.caption)));
            item.append(group);
            return item;
        });
        this.root.replaceChildren(...nodes);
    }

    item(id, caption) {
        const item = document.createElement('li');
        item.setAttribute('role', 'treeitem');
        item.setAttribute('aria-selected', 'false');
        item.dataset.id = String(id);
        item.id = `node${id}`;
        const label = document.createElement('span');
        label.className = 'node';
        label.textContent = caption;
        // A branch's name is its own caption, not its kinds' nor its open or closed mark.
        item.setAttribute('aria-label', caption);
        item.append(label);
        this.items.set(id, item);
        return item;
    }

    // Greys the kinds that can't be fitted now: kinds as in build, with greyed and reason.
    showFits(kinds) {
        for (const { id, greyed, reason } of kinds) {
            const item = this.items.get(id);
            if (!item) continue;
            const label = item.firstChild;
            if (!greyed) {
                item.removeAttribute('aria-disabled');
                label.removeAttribute('title');
                item.removeAttribute('aria-description');
            } else {
                item.setAttribute('aria-disabled', 'true');
                label.title = reason;
                item.setAttribute('aria-description', reason);
            }
        }
    }

    // ids: the kinds to keep (null keeps all); their branches open, the others' close.
    filter(ids) {
        const keep = ids ? new Set(ids) : null;
        for (const branch of this.root.children) {
            let any = false;
            for (const kind of branch.querySelectorAll('[role="group"] > [role="treeitem"]')) {
                const shown = !keep || keep.has(Number(kind.dataset.id));
                kind.hidden = !shown;
                any ||= shown;
            }
            branch.hidden = !any;
            if (keep) branch.setAttribute('aria-expanded', String(any));
        }
    }

    toggle(item, open = item.getAttribute('aria-expanded') !== 'true') {
        item.setAttribute('aria-expanded', String(open));
    }

    visible() {
        return [...this.root.querySelectorAll('[role="treeitem"]')].filter((item) =>
            !item.hidden && !item.closest('[hidden]') &&
            !item.parentElement.closest('[role="treeitem"][aria-expanded="false"]'));
    }

    select(id, { report = true } = {}) {
        if (id === this.selectedId) return;
        this.items.get(this.selectedId)?.setAttribute('aria-selected', 'false');
        const item = this.items.get(id);
        this.selectedId = item ? id : -1;
        if (item) {
            item.setAttribute('aria-selected', 'true');
            this.root.setAttribute('aria-activedescendant', item.id);
            const branch = item.parentElement.closest('[role="treeitem"]');
            if (branch) this.toggle(branch, true);
            if (report) item.firstChild.scrollIntoView({ block: 'nearest' });
        }
        if (report) this.onSelect(this.selectedId);
    }

    key(event, onActivate) {
        const shown = this.visible();
        const at = shown.findIndex((item) => Number(item.dataset.id) === this.selectedId);
        const current = shown[at];
        const go = (item) => item && this.select(Number(item.dataset.id));
        switch (event.key) {
        case 'ArrowDown': go(shown[at + 1] ?? shown[at < 0 ? 0 : at]); break;
        case 'ArrowUp': go(shown[at - 1] ?? shown[0]); break;
        case 'Home': go(shown[0]); break;
        case 'End': go(shown[shown.length - 1]); break;
        case 'ArrowRight':
            if (current?.getAttribute('aria-expanded') === 'false') this.toggle(current, true);
            else if (current?.hasAttribute('aria-expanded')) go(shown[at + 1]);
            break;
        case 'ArrowLeft':
            if (current?.getAttribute('aria-expanded') === 'true') this.toggle(current, false);
            else go(current?.parentElement.closest('[role="treeitem"]'));
            break;
        case 'Enter':
            if (current && !current.hasAttribute('aria-expanded')) onActivate(this.selectedId);
            else if (current) this.toggle(current);
            break;
        default:
            return;
        }
        event.preventDefault();
    }
}
