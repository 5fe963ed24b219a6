# Shared by bench/startup and bench/run-all: figures from files of numbers.

# "median min max" of a file holding one number a line.
stats() {
    sort -g "$1" | awk '{ v[NR] = $1 } END {
        if (NR == 0) exit 1
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR] }'
}

# a / b to three places.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", a / b }'; }

# "yes" when the ratio is at most the limit.
met() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t ? "yes" : "no") }'; }

# The values of one column for the repetitions (not the aggregates) of one
# benchmark, from Google Benchmark's CSV output.
csv_column() {
    local file=$1 name=$2 column=$3
    awk -F, -v name="$name" -v column="$column" '
        /^name,/ { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); at[h] = i }; next }
        /^"/ { n = $1; gsub(/"/, "", n); if (n == name && (column in at)) { v = $(at[column]); gsub(/"/, "", v); print v } }
    ' "$file"
}
