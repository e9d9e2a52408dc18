# vquote-check --solve: the README's worked example worked backward from a payment, for the
# cash down and the selling price, finance and lease; no answer says why with status 1.
source "$(dirname "$0")/checklib.sh" "$1"

C="$WORK/cat"
mkdir "$C"
printf 'D;Price a vehicle;p;\nM;Autos;autos;\nFC;VQ_conf.txt;\n' >"$C/config.94"
printf '#1;Tinted glass\n' >"$C/option.94"
printf ' A logo\n' >"$C/VQ_logo.dat"
printf 'Help.\n' >"$C/VQ_help.txt"
printf 'Tarn\n A;AX;10;0\n' >"$C/autos.94"
printf 'Tarn A.\n\n>S\nA1;O;15500;17310;Sedan\n>O\n' >"$C/AXS"
printf '%s\n' 'X;tax;6.25;' 'X;residual;36;58;' 'X;residual;48;50;' >"$C/VQ_conf.txt"
cp "$FIX/deal_quote/worked.txt" "$WORK/deal.txt"

# The README's answers: 4,494.10 down for 150.00 over 60 months; 4,494.09 would give 150.01.
solve() { run --solve "$WORK/deal.txt" "$C" "$@"; }
solve --payment 150 --term 60 --finance --down
expect_rc 0 "finance down"
expect_out "down: 4494.10
payment 60: 150.00" "finance down"
# The options in any order; a term not among the deal's is worked out as well.
solve --down --finance --term 66 --payment 150.00
expect_rc 0 "finance down, 66 months"
expect_out "down: 3834.90
payment 66: 150.00" "finance down, 66 months"
solve --payment 100 --term 60 --finance --price
expect_rc 0 "finance price"
expect_out "selling price: 12953.78
payment 60: 100.00" "finance price"
# Above the payment at the list total: the list total itself.
solve --payment 500 --term 36 --finance --price
expect_out "selling price: 17310.00
payment 36: 298.11" "finance price at list"
# The lease of 48 months takes that term's residual, 50 %, as the deal screen does: more down
# than for 36 months at 58 %.
solve --payment 120 --term 36 --lease --down
expect_out "down: 32.87
payment 36: 120.00" "lease down"
solve --payment 120 --term 48 --lease --down
expect_rc 0 "lease down, 48 months"
expect_out "down: 504.17
payment 48: 120.00" "lease down, 48 months"

# No answer: status 1 and why.
solve --payment 200 --term 36 --lease --price
expect_rc 1 "lease price, cash down above the residual's room"
expect_eq "$(cat "$WORK/err")" "vquote-check --solve: $WORK/deal.txt: The lease is not possible even at the list total: the adjusted capitalised cost 9,655.00 is below the residual 10,039.80" "why"
[ ! -s "$WORK/out" ] || fail "no answer printed something: $(cat "$WORK/out")"

# Unusable arguments: status 2.
for args in "--payment 150 --term 60 --finance" "--payment 150 --term 60 --down" "--payment 1e --term 60 --finance --down" \
  "--payment 150 --term 0 --finance --down" "--payment 150 --term 60 --finance --lease --down" "--payment"; do
  # shellcheck disable=SC2086
  solve $args
  expect_rc 2 "$args"
done
grep -v '^deal ' "$WORK/deal.txt" | sed 's/saved quote 2/saved quote 1/' >"$WORK/nodeal.txt"
run --solve "$WORK/nodeal.txt" "$C" --payment 150 --term 60 --finance --down
expect_rc 2 "no deal"
grep -q "no deal in this quote" "$WORK/err" || fail "no deal: $(cat "$WORK/err")"
echo "ok $NAME"
