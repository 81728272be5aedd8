// The comparison and the auto-fitter below the designer, on the designer's own core session: the
// comparison is drawn again after every action while it is in view, and a design the
// auto-fitter applies is one action of the designer (one undo step, the page drawn again).
import { AutofitRegion } from './autofit.js';
import { CompareRegion } from './compare.js';

export function mountTools(designer, doc) {
    const core = designer.core;
    const ask = (line) => core.ask(line);
    const texts = core.ask('texts');
    const comparePanel = doc.getElementById('compareRegion');
    const compare = new CompareRegion(comparePanel, ask, texts.compare);
    const autofit = new AutofitRegion(doc.getElementById('autofitRegion'), {
        ask,
        texts: texts.autofit,
        workerUrl: new URL('./autofit-worker.js', import.meta.url),
        onApplied: () => designer.refresh(),
    });
    designer.wireTabs(doc.querySelector('#tools [role="tablist"]'));
    // Drawn only while the player can see it: an action in the designer above does not wait for
    // a comparison out of sight, which is drawn once it comes into view.
    let inView = false;
    let stale = true;
    const showCompare = () => {
        stale = comparePanel.hidden || !inView;
        if (!stale) compare.refresh();
    };
    new IntersectionObserver((entries) => {
        inView = entries.some((entry) => entry.isIntersecting);
        if (inView && stale) showCompare();
    }).observe(comparePanel);
    designer.afterRefresh.push(showCompare);
    doc.getElementById('tabCompare').addEventListener('click', showCompare);
    return { compare, autofit };
}
