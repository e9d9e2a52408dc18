# vquote-check on the deal lines of the configuration: each bad value told at its file and line.
source "$(dirname "$0")/checklib.sh" "$1"

C="$WORK/cat"
mkdir "$C"
printf 'D;Price a vehicle;p;\nM;Autos;autos;\nFC;VQ_conf.txt;\n' >"$C/config.94"
printf '#1;Tinted glass\n' >"$C/option.94"
printf ' A logo\n' >"$C/VQ_logo.dat"
printf 'Help.\n' >"$C/VQ_help.txt"
printf 'Tarn\n A;AX;10;0\n' >"$C/autos.94"
printf 'Tarn A.\n\n>S\nA1;O;1000;1200;Sedan\n>O\n' >"$C/AXS"
printf '%s\n' 'X;tax;6.25;' 'X;fee;Documentation fee;150.00;taxed;capitalised;' 'X;residual;36;58;' >"$C/VQ_conf.txt"
run "$C"
expect_rc 0 "good deal lines"

printf '%s\n' 'X;tax;six;' 'X;fee;Documentation fee;' 'X;residual;36;104;' 'X;apr;5.90;' >"$C/VQ_conf.txt"
run "$C"
expect_rc 1 "bad deal lines"
expect_out 'VQ_conf.txt:1: tax rate "six" is no number of at most 3 decimals up to 99.999: ignored
VQ_conf.txt:2: fee '"'"'Documentation fee'"'"' has no amount (X;fee;name;amount;taxed;capitalised;): ignored
VQ_conf.txt:3: residual 104 % is above 100 %: ignored
3 problems in 1 make file and 1 model' "bad deal lines"
