# vquote-check --new-model into a copy of the demo: the new model is offered under its make,
# its styles are listed and it prices on the option screen, an option added.
source "$(dirname "$0")/lib.sh" "$1"

mkdir "$WORK/src" && cp -R "$SOURCE/demo/." "$WORK/src/"
"$(dirname "$VQ")/vquote-check" --new-model "$WORK/src" cars.94 Aldara "Heron wagon" >/dev/null || fail "--new-model"
vq_start "$WORK/src"
vq_tomenu
vq_keys Enter
vq_wait "Passenger cars"
vq_keys Enter
vq_wait "SELECT MAKE AND MODEL"
vq_keys Enter
vq_wait "Heron wagon          21K"
vq_keys Down Down Down Enter
vq_wait "SELECT MODEL STYLE"
vq_wait_at 4 2 " ST1     Heron wagon base style                             18000   20700"
vq_keys Down Enter
vq_wait "SELECT OPTIONS"
vq_wait_at 6 62 "19950    22850"
vq_keys Down Down +
vq_wait_at 6 62 "20550    23540"
vq_wait_at 11 1 "   4  ENG1   e   5"
vq_wait_at 12 1 "   5  ENG2   S "
echo "ok $NAME"
