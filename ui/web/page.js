// The page around the program: says that it loads, or why it cannot, in the
// browser's first language among those the program speaks (the catalogues'
// translations, which the build puts in words.js as pageWords).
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
    const status = document.getElementById("status");
    const screen = document.getElementById("screen");
    const say = (text) => {
        status.textContent = text;
        status.style.display = "";
        screen.style.display = "none";
    };
    if (pageLanguage)
        document.documentElement.lang = pageLanguage.replace("_", "-");
    //: Shown on the web page while the program is downloaded and started.
    say(qsTranslate("WebPage", "Loading…"));
    if (typeof WebAssembly !== "object") {
        //: Shown on the web page instead of the program in a browser that cannot run it.
        say(qsTranslate("WebPage", "This browser cannot run this page: it has no WebAssembly."));
        return;
    }
    const loader = QtLoader({
        canvasElements: [screen],
        showLoader: () => say(qsTranslate("WebPage", "Loading…")),
        //: Shown on the web page when the program could not be downloaded or started.
        showError: () => say(qsTranslate("WebPage", "The page could not be loaded. Reload it to try again.")),
        //: Shown on the web page when the program has ended.
        showExit: () => say(qsTranslate("WebPage", "The program has ended. Reload the page to start it again.")),
        showCanvas: () => {
            status.style.display = "none";
            screen.style.display = "block";
        },
    });
    loader.loadEmscriptenModule(document.documentElement.dataset.program);
})();
