// The page's script: a press of Start runs the draw library's press sequence
// in WebAssembly (through the module's loader, loader.js, the script before
// this one), and the page shows what it wrote on each board and list. The
// words come from the program's catalogues (words.js), in the browser's
// first language among those shipped.
//
// It runs before the page's controls arrive, so that Start draws from the
// moment it shows: a press that comes while the rest of the page (the
// module's bytes last) is still on its way is kept, and drawn once it has.
"use strict";

// The first of the browser's languages that the catalogues have, or none.
const pageLanguage = (() => {
    for (const tag of navigator.languages || [navigator.language]) {
        for (const code of [tag.replace("-", "_"), tag.split("-")[0]]) {
            if (self.pageWords && code in self.pageWords)
                return code;
        }
    }
    return null;
})();

function qsTranslate(context, source) {
    const words = pageLanguage && self.pageWords[pageLanguage][context];
    return (words && words[source]) || source;
}

(function () {
    if (pageLanguage)
        document.documentElement.lang = pageLanguage.replace("_", "-");

    // What the page needs of itself, once the parser has read it all, the
    // module's bytes included.
    let page = null;
    const parsed = new Promise((resolve) => {
        if (document.readyState === "loading")
            document.addEventListener("DOMContentLoaded", resolve);
        else
            resolve();
    });

    const say = (text) => {
        const message = document.getElementById("message");
        message.textContent = text;
        message.hidden = false;
    };
    // Once a press draws, what went wrong before is no longer so.
    const unsay = () => {
        document.getElementById("message").hidden = true;
    };
    const failed = () => {
        if (typeof WebAssembly !== "object") {
            //: Shown on the web page instead of the program in a browser that cannot run it.
            say(qsTranslate("WebPage", "This browser cannot run this page: it has no WebAssembly."));
        } else {
            //: Shown on the web page when the program could not be downloaded or started.
            say(qsTranslate("WebPage", "The page could not be loaded. Reload it to try again."));
        }
    };
    // The module is started once, by the first press or the idle work,
    // whichever comes first.
    // A start that failed is tried again at the next press.
    let loaded = null;
    const load = () => {
        if (!loaded) {
            loaded = parsed.then(() => createPress());
            loaded.catch(() => { loaded = null; });
        }
        return loaded;
    };

    // Each board and list is made anew aside and put in place whole: a cell
    // at a time, a press would send a screen reader hundreds of changes, and
    // Orca drops all of them, the announcement too, as a flood. A rehearsed
    // press makes them aside and puts nothing in place.
    function show(press, text, rehearsed = false) {
        const {tickets, announcement} = page;
        const lines = text.split("\n");
        tickets.forEach((ticket, i) => {
            const cells = lines[2 * i].split(" ");
            const body = ticket.body.cloneNode(true);
            [...body.rows].forEach((row, r) => [...row.cells].forEach((cell, c) => {
                const shown = cells[r * row.cells.length + c];
                // A drawn cell is spoken as its number, drawn; never as its mark.
                const number = String(press.CellNumber(c, r));
                if (shown === number) {
                    cell.textContent = number;
                    return;
                }
                const mark = document.createElement("span");
                mark.textContent = shown;
                mark.setAttribute("aria-hidden", "true");
                const spoken = document.createElement("span");
                spoken.className = "unseen";
                spoken.textContent = qsTranslate("TForm1", "%1, drawn").replace("%1", number);
                cell.replaceChildren(mark, spoken);
            }));
            const numbers = lines[2 * i + 1].split(" ");
            const list = ticket.list.cloneNode(false);
            list.append(...numbers.map((n) => {
                const item = document.createElement("li");
                item.textContent = n;
                return item;
            }));
            if (rehearsed)
                return;
            ticket.body.replaceWith(body);
            ticket.body = body;
            ticket.numbers = numbers;
            ticket.list.replaceWith(list);
            ticket.list = list;
        });
        if (rehearsed)
            return;
        announcement.textContent = qsTranslate("TForm1", "Ticket 1: %1. Ticket 2: %2.")
            .replace("%1", tickets[0].numbers.join(", ")).replace("%2", tickets[1].numbers.join(", "));
    }

    // A press of Start, taken on the document, where it arrives before Start
    // itself is read. Presses that come before the draw can run are one
    // press: the visitor sees one draw, as soon as it can be made.
    let kept = false;
    document.addEventListener("click", (event) => {
        if (!(event.target instanceof Element) || !event.target.closest("#Button1") || kept)
            return;
        kept = true;
        load().then((press) => {
            kept = false;
            show(press, press.text(press.Button1Click()));
            unsay();
        }).catch(() => {
            kept = false;
            failed();
        });
    });

    // Once the page has shown and is idle, the module is started and a press
    // is rehearsed unseen, on the module's tickets of its own, a few times:
    // the browser then has the press's code ready, and a visitor's first
    // press is as quick as the next (WebKit readied it during that press and
    // the next, several times over a later one's time). A visitor's press
    // waiting for the module comes first.
    // Its marks: "rehearsal" for each, "rehearsed" once one ran, and "idle"
    // once the idle work is done, rehearsed or not.
    const idle = () => load().then((press) => {
        let rehearsals = 0;
        for (; rehearsals < 3 && !kept && !page.tickets[0].numbers.length; rehearsals++) {
            show(press, press.text(press.RehearsePress()), true);
            performance.mark("rehearsal");
        }
        if (rehearsals)
            performance.mark("rehearsed");
    }).catch(failed).finally(() => performance.mark("idle"));

    parsed.then(() => {
        // The controls' names and descriptions, which the stored layout gives
        // in English: changed only where the language has words of its own.
        for (const control of document.querySelectorAll("[aria-label]")) {
            const name = qsTranslate("TForm1", control.getAttribute("aria-label"));
            if (name !== control.getAttribute("aria-label"))
                control.setAttribute("aria-label", name);
        }
        for (const text of document.querySelectorAll(".description")) {
            const words = qsTranslate("TForm1", text.textContent);
            if (words !== text.textContent)
                text.textContent = words;
        }
        if (typeof WebAssembly !== "object") {
            failed();
            return;
        }
        // Each ticket: its board's rows and its list, in the page's order.
        const lists = document.querySelectorAll(".list");
        page = {
            tickets: [...document.querySelectorAll(".board table")].map((board, i) => ({
                body: board.tBodies[0],
                list: lists[i],
                numbers: [],
            })),
            announcement: document.getElementById("announcement"),
        };
        // From here a press draws at once. The idle work waits for an idle
        // moment, but no longer than a second: a busy engine may never grant one.
        performance.mark("ready");
        if ("requestIdleCallback" in self)
            requestIdleCallback(idle, {timeout: 1000});
        else
            requestAnimationFrame(() => setTimeout(idle));
    });

    // Ctrl+C copies what a user has selected as the browser does; with nothing
    // selected, both tickets, a line each, as Start does on the desktop, and
    // before the first press nothing: the clipboard is left be (WebKit's own
    // copy of an empty selection would empty it).
    document.addEventListener("copy", (event) => {
        if (!document.getSelection().isCollapsed)
            return;
        event.preventDefault();
        if (page && page.tickets[0].numbers.length)
            event.clipboardData.setData("text/plain", page.tickets.map((t) => t.numbers.join(" ")).join("\n"));
    });

    // Kept in the browser by its service worker, the page opens offline too.
    // The worker fetches the whole site: only once the page itself is loaded.
    // A browser that refuses it storage (a private window, say) still has the
    // page: online only.
    if ("serviceWorker" in navigator && location.protocol !== "file:")
        addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
})();
