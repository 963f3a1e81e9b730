# The tree as the packages and the fresh roots take it. Sourced by
# scripts/fresh-root and by the package's checks; needs only coreutils and tar.

# export_tree SOURCE DEST [COMMIT]: puts in DEST a clean export of SOURCE's
# COMMIT (default HEAD) or, in a tree without git (such as an export), a copy
# of the tree but its build folders, installed npm tools and Python's caches.
export_tree() {
    if [ -e "$1/.git" ]; then
        git -C "$1" archive --format=tar "${3:-HEAD}" | tar -x -C "$2"
    else
        tar -C "$1" --exclude='./build*' --exclude=node_modules --exclude=__pycache__ -cf - . |
            tar -x -C "$2"
    fi
}

# tree_digest DIR: one SHA-256 of every file's path, mode and bytes under DIR,
# build folders, installed npm tools and Python's caches left out.
tree_digest() {
    (cd "$1" && find . \( -path './build*' -o -name node_modules -o -name __pycache__ \) -prune \
        -o -type f -printf '%m %p\n' |
        LC_ALL=C sort | while read -r mode path; do
            echo "$mode $(sha256sum <"$path" | cut -d' ' -f1) $path"
        done) | sha256sum | cut -d' ' -f1
}
