#!/bin/sh
# Fails when a source file includes a header of a layer above its own.
# The layers, lowest first; a folder may include its own headers and those of
# any layer below it, never above:
#   readers  the portable readers of outside files (the INI text, icons, the
#            hot key, dropped names as arguments): plain C++, no <windows.h>,
#            so they build natively too
#   model    records, settings, registry, identifiers, bounded text
#   boxes    the program's message boxes and the seam tests replace them
#            through (uses model)
#   config   the INI engine and what is stored (uses boxes and model)
#   dock     dock windows: creation, geometry, painting, sub-docks (uses config)
#   launch builtin    starting programs, dropped files; built-in slots, titles (use dock)
#   dialogs  the option dialogs (use any of those)
#   window   the window procedure, gestures, start-up: the only layer that opens dialogs
#
#   tools/check-layers.sh [SOURCE_DIR]     (default: src beside this script)
# An include is followed as the compiler finds it ("../window/x.h" and
# <window/x.h> name window/ as "window/x.h" does). Nothing reaches a file of
# another folder but through its header: a source file declares nothing
# extern and no function of another file, and a header declares extern only
# what its own folder defines.
# Nor do files include each other in a circle, however long: a file and its
# header are one module, and the modules' includes run one way.
# One awk over every file: the test command runs it beside timing-sensitive
# tests, so it starts no process per file.
set -u
src=${1:-$(dirname "$0")/../src}

set --
for file in "$src"/*/*.cpp "$src"/*/*.h; do
    [ -f "$file" ] && set -- "$@" "$file"
done
[ $# -gt 0 ] || exit 0

awk '
function rank(folder) {
    if (folder == "readers") return 0
    if (folder == "model") return 1
    if (folder == "boxes") return 2
    if (folder == "config") return 3
    if (folder == "dock") return 4
    if (folder == "launch" || folder == "builtin") return 5
    if (folder == "dialogs") return 6
    if (folder == "window") return 7
    if (folder == "resources") return -1
    return "none"
}
# The folder of src/ that an include names, as the compiler finds it: a path
# that starts with ".." from the including file'"'"'s folder, any other from
# src/ (quoted or in angle brackets alike); "" for a header of no folder.
function included_folder(path,    parts, n, i, stack, depth) {
    n = split(path, parts, "/")
    depth = 0
    for (i = 1; i < n && parts[i] == "."; i++) {}
    if (parts[i] == "..") stack[++depth] = folder
    for (i = 1; i <= n; i++) {
        if (parts[i] == "." || parts[i] == "") continue
        if (parts[i] == "..") { if (depth > 0) depth--; continue }
        stack[++depth] = parts[i]
    }
    return depth >= 2 ? stack[1] : ""
}
# A file and its header are one module, "folder/name"; an include of another
# module'"'"'s header is an edge between the two, kept with the file that makes it.
function module_of(folder, path,    n, parts) {
    n = split(path, parts, "/")
    sub(/\.(h|cpp)$/, "", parts[n])
    return folder "/" parts[n]
}
function include_module(used, path,    target) {
    if (path !~ /\.h$/) return
    target = module_of(used, path)
    if (target == module || ((module, target) in edge_file)) return
    edge_file[module, target] = FILENAME
    edges[module] = edges[module] " " target
}
# Walks the includes from the module; an include back to a module on the
# walk closes a circle, said with each file of it.
function walk(node,    list, n, i, next_node, j, text) {
    state[node] = 1
    path_of[++walk_depth] = node
    n = split(edges[node], list, " ")
    for (i = 1; i <= n; i++) {
        next_node = list[i]
        if (!(next_node in exists)) continue
        if (state[next_node] == 1) {
            for (j = walk_depth; path_of[j] != next_node; j--) {}
            text = ""
            for (; j <= walk_depth; j++)
                text = text (text == "" ? "" : ", ") edge_file[path_of[j], j < walk_depth ? path_of[j + 1] : next_node] " includes " (j < walk_depth ? path_of[j + 1] : next_node) ".h"
            print "check-layers: a circle of includes: " text
            bad = 1
        } else if (!state[next_node]) walk(next_node)
    }
    walk_depth--
    state[node] = 2
}
function complain(text) {
    print "check-layers: " FILENAME text
    bad = 1
}
# End of a statement at file scope: a declaration of something defined in
# another file belongs in that file'"'"'s header, where this check sees it.
function end_statement() {
    if (statement != "" && statement !~ /^(static|typedef|using|template|struct|class|enum|union|namespace|return|static_assert|#)/ &&
        statement !~ /^[^=]*=/ && statement ~ /\(/ && statement ~ /\)[ \t]*(noexcept)?[ \t]*;[ \t]*$/)
        complain(":" statement_line " declares a function at file scope; declare it in the header of the file that defines it")
    statement = ""
}
FNR == 1 {
    n = split(FILENAME, parts, "/")
    folder = parts[n - 1]
    own = rank(folder)
    header = FILENAME ~ /\.h$/
    module = module_of(folder, FILENAME)
    exists[module] = 1
    split("", seen)
    statement = ""
    depth = 0
    if (own == "none") complain(" is in a folder with no layer (" folder ")")
}
folder == "readers" && /^[ \t]*#[ \t]*include[ \t]*<(windows|win[a-z0-9_]*|shellapi|commctrl|direct)\.h>/ {
    complain(" includes a platform header (readers/ is portable code)")
}
own != "none" && /^[ \t]*#[ \t]*include[ \t]*["<]/ {
    path = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", path)
    sub(/[">].*/, "", path)
    used = included_folder(path)
    if (used != "") include_module(used, path)
    if (used == "" || (used in seen)) next
    seen[used] = 1
    other = rank(used)
    if (other != "none" && used != folder && other >= own)
        complain(" includes " used "/ (" folder " may use only the layers below it)")
    next
}
# An extern declaration in a source file reaches another file without its
# header; one in a header must name what its own folder defines.
own != "none" && /(^|[^A-Za-z0-9_])extern[ \t]/ && !/extern[ \t]*"C"/ {
    if (!header) complain(" declares something extern; include the header of the file that defines it")
    else {
        name = $0
        sub(/[ \t]*(\[[^]]*\])?[ \t]*;.*$/, "", name)
        sub(/^.*[^A-Za-z0-9_]/, "", name)
        externs[FILENAME] = externs[FILENAME] " " name
        extern_folder[FILENAME] = folder
    }
}
# File-scope definitions of each folder, for the headers'"'"' extern names.
own != "none" && !header && /^[A-Za-z_]/ && !/^(static|extern|typedef|using|return)/ {
    line = $0
    gsub(/[^A-Za-z0-9_]+/, " ", line)
    k = split(line, words, " ")
    for (i = 1; i <= k; i++) defined[folder, words[i]] = 1
}
# Statements at file scope of a source file (outside every brace).
own != "none" && !header {
    line = $0
    sub(/\/\/.*/, "", line)
    if (depth == 0 && statement == "" && line ~ /^[A-Za-z_]/) { statement = line; statement_line = FNR }
    else if (statement != "") statement = statement " " line
    opened = gsub(/\{/, "{", line)
    closed = gsub(/\}/, "}", line)
    if (statement != "" && opened > 0) statement = ""
    depth += opened - closed
    if (statement != "" && line ~ /;[ \t]*$/) end_statement()
}
END {
    walk_depth = 0
    for (node in exists) if (!state[node]) walk(node)
    for (file in externs) {
        k = split(externs[file], names, " ")
        for (i = 1; i <= k; i++)
            if (!((extern_folder[file], names[i]) in defined)) {
                print "check-layers: " file " declares " names[i] " extern, which no source file of " extern_folder[file] "/ defines"
                bad = 1
            }
    }
    exit bad
}
' "$@"
