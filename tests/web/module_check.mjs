// The module against its loader, under Node.js: every import the module asks
// for is one the loader gives, of its kind (the loader may give more: Debian
// 13's emscripten asks no proc_exit, Debian 12's does); every export the
// module carries is one the loader takes. Prints a line each, and the count.
// Usage: node module_check.mjs PRESS_WASM LOADER_JS
import {readFileSync} from "node:fs";
import vm from "node:vm";

const [wasmPath, loaderPath] = process.argv.slice(2);
const bytes = readFileSync(wasmPath);
const module = new WebAssembly.Module(bytes);

// The loader run as in a page whose #press-module holds the module's bytes;
// the imports it hands over and the exports it reads are noted.
let given = null;
const read = new Set();
const Instance = function (compiled, imports) {
    given = imports;
    const instance = new WebAssembly.Instance(compiled, imports);
    const exports = new Proxy(instance.exports, {get: (target, name) => (read.add(name), target[name])});
    return {exports};
};
const context = {
    document: {getElementById: (id) => (id === "press-module" ? {textContent: bytes.toString("base64")} : null)},
    WebAssembly: {...WebAssembly, Instance, Module: WebAssembly.Module, RuntimeError: WebAssembly.RuntimeError},
    Uint8Array, TextDecoder, Promise, atob, performance,
};
context.self = context;
vm.runInNewContext(readFileSync(loaderPath, "utf8"), context);
const calls = await context.createPress();
// A press, read back: the loader's calls at work, the memory among them.
const text = calls.text(calls.Button1Click());

const checks = [];
const check = (what, fault) => checks.push([what, fault]);
check("a press gives the page's four lines", text.trimEnd().split("\n").length === 4 ? null : "it gave " + JSON.stringify(text));
for (const {module: from, name, kind} of WebAssembly.Module.imports(module)) {
    const value = given && given[from] && given[from][name];
    const wanted = {function: "function", memory: "object", table: "object", global: "object"}[kind];
    check(`the import ${from}.${name} (${kind}) is given`,
          typeof value === wanted ? null : `the loader gives ${typeof value}`);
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
