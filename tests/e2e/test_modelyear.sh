# The model year stepped to one without files on the demo, and the way back: the make file that
# did not open is named, "-" on the empty make column and "+"/"-" in the make-file box step the
# year, and the makes of 1994 come back in the same session.
source "$(dirname "$0")/lib.sh" "$1"

vq_start "$SOURCE/demo"
vq_tomenu
vq_keys Enter
vq_wait "Passenger cars"
vq_keys Enter
vq_wait "SELECT MAKE AND MODEL  1994"
vq_keys Enter                         # the models
vq_wait "Esc/Left=previous menu   F7=Dealer"
vq_keys +
vq_wait "SELECT MAKE AND MODEL  1995"
vq_keys Escape
vq_wait "Esc/BkSp=previous menu F7=Dealer"
vq_keys Escape
vq_wait "Up/Down=move  ENTER=choice"
vq_keys Enter
vq_wait_at 23 3 "IO error on make file. cars.95"
vq_keys Space
vq_wait "No Price data for these Auto on this disk/directory."
vq_wait "SELECT MAKE AND MODEL  1995"
vq_keys -                             # on the empty make column
vq_wait "SELECT MAKE AND MODEL  1994"
vq_keys Escape
vq_wait "Up/Down=move  ENTER=choice"
vq_keys +
vq_wait " 1995 "
vq_keys -
vq_wait " 1994 "
vq_keys Enter
vq_wait "SELECT MAKE AND MODEL  1994"
vq_wait "Aldara"
vq_wait_gone "No Price data"

# Left on 1995, the next session cannot open its universal option file, and says which.
vq_keys +
vq_wait "SELECT MAKE AND MODEL  1995"
vq_keys Escape
vq_wait "Up/Down=move  ENTER=choice"
vq_keys Escape
vq_wait "SELECT OPTION"
vq_keys Enter
vq_wait_at 23 3 "IO error on option.YR file. option.95"
vq_keys Space
vq_wait "SELECT OPTION"
# That year is dropped: the next session is back on the configuration's year.
vq_keys Enter
vq_wait "Up/Down=move  ENTER=choice"
vq_keys Enter
vq_wait "SELECT MAKE AND MODEL  1994"
vq_wait "Aldara"
vq_keys Escape
vq_wait "Up/Down=move  ENTER=choice"
vq_keys Escape
vq_wait "SELECT OPTION"
vq_keys C-F10
vq_ended
echo "ok $NAME"
