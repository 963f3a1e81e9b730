// The module against its loader, under Node.js: every import the module asks
// for is one the loader gives, of its kind (the loader may give more: Debian
// 13's emscripten asks no proc_exit, Debian 12's does); every export the
// module carries is one the loader takes; and the module's bytes as the page
// carries them come to the loader whole. Prints a line each, and the count.
// Usage: node module_check.mjs PRESS_WASM LOADER_JS INDEX_HTML
import {readFileSync} from "node:fs";
import vm from "node:vm";

const [wasmPath, loaderPath, pagePath] = process.argv.slice(2);
const bytes = readFileSync(wasmPath);
const module = new WebAssembly.Module(bytes);
const carried = /<script id="press-module"[^>]*>([\s\S]*?)<\/script>/.exec(readFileSync(pagePath, "utf8"));

// The loader run on the page's #press-module text; the bytes it compiles,
// the imports it hands over and the exports it reads are noted.
let compiled = null;
let given = null;
const read = new Set();
const Module = function (moduleBytes) {
    compiled = new Uint8Array(moduleBytes);
    return new WebAssembly.Module(moduleBytes);
};
const Instance = function (compiled, imports) {
    given = imports;
    const instance = new WebAssembly.Instance(compiled, imports);
    const exports = new Proxy(instance.exports, {get: (target, name) => (read.add(name), target[name])});
    return {exports};
};
const context = {
    document: {getElementById: (id) => (id === "press-module" && carried ? {textContent: carried[1]} : null)},
    WebAssembly: {...WebAssembly, Instance, Module, RuntimeError: WebAssembly.RuntimeError},
    Uint8Array, TextDecoder, Promise, performance,
};
context.self = context;
vm.runInNewContext(readFileSync(loaderPath, "utf8"), context);
let calls = null;
let refused = null;
try {
    calls = await context.createPress();
} catch (error) {
    refused = String(error);
}
// A press, read back: the loader's calls at work, the memory among them.
const text = calls ? calls.text(calls.Button1Click()) : "";

const checks = [];
const check = (what, fault) => checks.push([what, fault]);
// Characters the HTML parser changes (NUL, CR) or may end the script on ("<").
const changed = carried ? [...carried[1]].filter((c) => "\0\r<".includes(c)).length : 0;
check("the page carries the module in its #press-module element", carried ? null : "it has none");
check("the loader starts the module", refused);
check("no character of the module's text is one the HTML parser changes",
      changed === 0 ? null : `${changed} are`);
check("the loader compiles the module's bytes, each as built",
      compiled && Buffer.compare(Buffer.from(compiled), bytes) === 0 ? null
          : `it compiled ${compiled ? compiled.length : 0} bytes, not the ${bytes.length} built`);
check("a press gives the page's four lines", text.trimEnd().split("\n").length === 4 ? null : "it gave " + JSON.stringify(text));
for (const {module: from, name, kind} of WebAssembly.Module.imports(module)) {
    const value = given && given[from] && given[from][name];
    const wanted = {function: "function", memory: "object", table: "object", global: "object"}[kind];
    check(`the import ${from}.${name} (${kind}) is given`,
          typeof value === wanted ? null : given ? `the loader gives ${typeof value}` : "the loader gave no imports");
}
for (const {name} of WebAssembly.Module.exports(module))
    check(`the export ${name} is one the loader takes`, read.has(name) ? null : "the loader never reads it: drop it");

let failed = 0;
for (const [what, fault] of checks) {
    console.log(fault ? `FAIL: ${what}: ${fault}` : `ok: ${what}`);
    failed += fault ? 1 : 0;
}
console.log(`${checks.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
