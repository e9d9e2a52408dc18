" Vim syntax for vquote catalogue files: price files, make files and the universal option file.
" Install: copy to ~/.vim/syntax/vquote.vim, then in a catalogue file  :set filetype=vquote
" (or add to ~/.vimrc, for every model year and price file:
"    autocmd BufRead,BufNewFile *[0-9]S,*[0-9]Sb,*.[0-9][0-9],*.[0-9][0-9]b,option.[0-9]* setfiletype vquote).
" Shown as errors: a line indented by a tab (read as an entry, its relations lost) and blanks
" at a line's end.
if exists("b:current_syntax")
  finish
endif

syn match vqComment    "^\*.*$" contains=vqEof
syn match vqEof        "^\*eof.*$"
syn match vqSection    "^>[SO]\s*$"
syn match vqSetting    "^>[Hs+].*$"
syn match vqSetting    "^%\d\+.*$"
syn match vqCaption    "^>[Cc];[^;]*;\?"
syn match vqUniv       "#\d\+"
" An entry line: id;status;invoice;list;description. A status is one letter standing alone in
" its field: the first letter of a universal text ("#6;Premium sound") is none.
syn match vqEntry      "^[^ \t*>%;][^;]*;\(\s*[OSsIEPpdCc]\s*\(;\|$\)\)\?" contains=vqId,vqStatus
syn match vqId         "^[^ \t*>%;][^;]*" contained contains=vqUniv
syn match vqStatus     ";\s*\zs[OSsIEPpdCc]\ze\s*\(;\|$\)" contained
" A relation or price-change line: one blank, owner;code;targets. The code is one letter alone
" in its field, so a make file's model line (" Petrel coupe;PETREL4;11;0") is none.
syn match vqRelation   "^ [^ ;][^;]*;\s*[ieosNn12uUrPIEOCpdDz$&|]\s*\(;\|$\)" contains=vqOwner,vqCode
syn match vqOwner      "^ [^;]*" contained
syn match vqCode       ";\s*\zs[ieosNn12uUrPIEOCpdDz$&|]\ze\s*\(;\|$\)" contained
syn match vqSemi       ";"
syn match vqNumber     "\(;\s*\)\@<=-\?\d\+\ze\s*;"
syn match vqTabError   "^\t.*$"
syn match vqBlankError "[ \t]\+\r\?$"

hi def link vqComment    Comment
hi def link vqEof        PreProc
hi def link vqSection    Statement
hi def link vqSetting    PreProc
hi def link vqCaption    Title
hi def link vqUniv       Special
hi def link vqId         Identifier
hi def link vqStatus     Type
hi def link vqOwner      Identifier
hi def link vqCode       Type
hi def link vqSemi       Delimiter
hi def link vqNumber     Number
hi def link vqTabError   Error
hi def link vqBlankError Error

let b:current_syntax = "vquote"
