#!/bin/sh
# Fails when a source includes a header of a layer above its own (or of a sibling layer), or uses
# such a layer's state in the Program (p.report., q.store, t.p.shell, Get(p).lists, ...):
# program.h, the aggregate of every layer's state, is open to all, so only its uses show which way
# they reach. A use inside /* */ and a member that merely bears a layer's name count as uses.
# Arguments: folders whose first level is the layers (src, tests); other first-level folders are
# not layers and are not checked.
export LC_ALL=C
status=0
for root in "$@"; do
  find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) | sort | awk -v root="$root/" '
    function rank(layer) {
      if (layer == "platform") return 1
      if (layer == "screen") return 2
      if (layer == "store") return 3
      if (layer == "edit") return 4
      if (layer == "content") return 5
      if (layer == "report" || layer == "lists" || layer == "files") return 6
      if (layer == "shell") return 7
      return 0
    }
    # A member access p.<layer> (through any name of the Program) outside strings and comments.
    function StateUses(line,    code, use, layer) {
      code = line
      gsub(/"([^"\\]|\\.)*"/, "\"\"", code)
      sub(/\/\/.*/, "", code)
      while (match(code, /([A-Za-z_][A-Za-z0-9_]*|[])])(\.|->)(screen|store|edit|content|report|lists|files|shell)([^A-Za-z0-9_]|$)/)) {
        use = substr(code, RSTART, RLENGTH)
        code = substr(code, RSTART + RLENGTH)
        sub(/[^A-Za-z0-9_]$/, "", use)
        layer = use
        sub(/.*(\.|->)/, "", layer)
        if (layer != own && rank(layer) >= rank(own)) {
          printf "%s:%d: %s uses %s, state of a layer above it or beside it\n", file, n, own, use
          bad = 1
        }
      }
    }
    {
      file = $0
      rel = substr(file, length(root) + 1)
      own = rel
      sub(/\/.*/, "", own)
      if (rank(own) == 0 || rel !~ /\//) next
      n = 0
      while ((getline line < file) > 0) {
        n++
        StateUses(line)
        if (line !~ /^[ \t]*#[ \t]*include[ \t]*["<][a-z_]+\//) continue
        inc = line
        sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", inc)
        layer = inc
        sub(/\/.*/, "", layer)
        sub(/[">].*/, "", inc)
        r = rank(layer)
        if (r == 0 || layer == own) continue
        if (r >= rank(own)) {
          printf "%s:%d: %s includes %s, a layer above it or beside it\n", file, n, own, inc
          bad = 1
        }
      }
      close(file)
    }
    END { exit bad }' || status=1
done
exit $status
