#!/bin/sh
# Fails when a source includes a header of a layer above its own (or of a sibling layer), or uses
# such a layer's state in the Program (p.report., q.store, t.p.shell, Get(p).lists,
# &Program::report, ...), or includes a project header by a path with "..", which would hide the
# layer it reaches:
# program.h, the aggregate of every layer's state, is open to all, so only its uses show which way
# they reach. A use inside /* */ and a member that merely bears a layer's name count as uses.
# Arguments: the list of layers (src/layers.txt: lowest first, one line a level, siblings on one
# line, # for a comment), then folders whose first level is the layers (src, tests); other
# first-level folders are not layers and are not checked.
export LC_ALL=C
list=$1
shift
status=0
for root in "$@"; do
  find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) | sort | awk -v root="$root/" -v list="$list" '
    # Each layer is ranked by its line in the list; a list that cannot be read fails the check
    # rather than leaving every folder unranked and so unchecked.
    BEGIN {
      while ((getline row < list) > 0) {
        if (row !~ /^[ \t]*[^# \t]/) continue
        level++
        k = split(row, names)
        for (i = 1; i <= k; i++) {
          level_of[names[i]] = level
          names_alt = names_alt (names_alt == "" ? "" : "|") names[i]
        }
      }
      close(list)
      if (!level) {
        printf "cannot read the layers from %s\n", list
        bad = 1
        exit
      }
      state_use = "(([A-Za-z_][A-Za-z0-9_]*|[])])(\\.|->)|Program::)(" names_alt ")([^A-Za-z0-9_]|$)"
    }
    function rank(layer) {
      return (layer in level_of) ? level_of[layer] : 0
    }
    # A member access p.<layer> (through any name of the Program) or a member name
    # Program::<layer>, outside strings and comments.
    function StateUses(line,    code, use, layer) {
      code = line
      gsub(/"([^"\\]|\\.)*"/, "\"\"", code)
      sub(/\/\/.*/, "", code)
      while (match(code, state_use)) {
        use = substr(code, RSTART, RLENGTH)
        code = substr(code, RSTART + RLENGTH)
        sub(/[^A-Za-z0-9_]$/, "", use)
        layer = use
        sub(/.*(\.|->|::)/, "", layer)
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
        if (line ~ /^[ \t]*#[ \t]*include[ \t]*"[^"]*\.\./) {
          inc = line
          sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", inc)
          sub(/".*/, "", inc)
          printf "%s:%d: %s includes %s, a path with \"..\" in it\n", file, n, own, inc
          bad = 1
          continue
        }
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
