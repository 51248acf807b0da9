# Sourced by the bench's run scripts: the rows the bench programs print
# (lines "ROW<tab>figure<tab>value<tab>baseline<tab>ratio<tab>budget<tab>result")
# as one aligned table.
#
#   print_bench_table ROWS_FILE   # status 1 when some budget is over

print_bench_table() {
    grep '^ROW' "$1" | cut -f2- | awk -F'\t' '
        BEGIN { split("figure\tvalue\tbaseline\tratio\tbudget\tresult", head, "\t")
                for (i = 1; i <= 6; i++) { cell[0, i] = head[i]; width[i] = length(head[i]) } }
        { n++; for (i = 1; i <= 6; i++) { cell[n, i] = $i; if (length($i) > width[i]) width[i] = length($i) } }
        END {
            for (r = 0; r <= n; r++) {
                line = ""
                for (i = 1; i <= 6; i++) line = line sprintf(i == 1 ? "%-" width[i] "s" : "  %" width[i] "s", cell[r, i])
                print line
                if (r == 0) { rule = ""; for (i = 1; i <= length(line); i++) rule = rule "-"; print rule }
            }
        }'
    if cut -f7 "$1" | grep -x over >/dev/null; then
        echo "Some budget is over."
        return 1
    fi
    echo "Every budget holds."
}
