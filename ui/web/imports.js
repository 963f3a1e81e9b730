// The one function the module takes from the page, told to the linker, which
// fails on any other symbol left undefined. The page's loader (loader.js)
// gives it, as the import "page" "now"; nothing of this file ships.
mergeInto(LibraryManager.library, {now: () => 0});
