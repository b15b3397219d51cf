# The command-line run: a grammar file gives its result files and a C++ parser, exit code 0; a
# syntax error is reported with exit code 1 and no batch run.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${GRAMMAR} DESTINATION ${WORK})
get_filename_component(name ${GRAMMAR} NAME)

execute_process(COMMAND ${RUN} -l 8 ${WORK}/${name} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}: ${out} ${err}")
endif()
foreach(file Calc.dead Calc.unr Calc.lfact Calc.tmp Calc.rul Calc.ntm Calc.sel Calc.log calc.cxx)
  if(NOT EXISTS ${WORK}/${file})
    message(FATAL_ERROR "${file} was not written: ${out} ${err}")
  endif()
endforeach()

file(WRITE ${WORK}/bad.grm "<S> ::= a\n")
execute_process(COMMAND ${RUN} ${WORK}/bad.grm ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT out MATCHES "syntax error")
  message(FATAL_ERROR "a syntax error gave exit code ${rc}: ${out} ${err}")
endif()

execute_process(COMMAND ${RUN} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "no arguments gave exit code ${rc}")
endif()

# A language code that names no target is refused, not run as the default target.
file(MAKE_DIRECTORY ${WORK}/code)
foreach(code 0 10 99)
  execute_process(COMMAND ${RUN} -l ${code} ${WORK}/${name} ${WORK}/code RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(GLOB written ${WORK}/code/*)
  if(NOT rc EQUAL 2 OR written OR NOT err MATCHES "usage")
    message(FATAL_ERROR "-l ${code} gave exit code ${rc}, wrote \"${written}\": ${out} ${err}")
  endif()
endforeach()

# Every failure gives a non-zero exit code and its reason, never "result files written".
function(expect_failure what expected)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 20 WORKING_DIRECTORY ${WORK}/current)
  if(rc EQUAL 0 OR out MATCHES "result files written" OR NOT err MATCHES "${expected}")
    message(FATAL_ERROR "${what}: exit code ${rc}: ${out} ${err}")
  endif()
  file(GLOB stray ${WORK}/current/*)
  if(stray)
    message(FATAL_ERROR "${what}: files written in the current folder: ${stray}")
  endif()
endfunction()
file(MAKE_DIRECTORY ${WORK}/current)

# A work folder whose name ends in a blank would be taken for its neighbour without it.
file(MAKE_DIRECTORY "${WORK}/sp" "${WORK}/sp ")
expect_failure("folder with a trailing blank" "ends in a blank"
               ${RUN} ${WORK}/${name} "${WORK}/sp ")
file(GLOB written "${WORK}/sp/*" "${WORK}/sp /*")
if(written)
  message(FATAL_ERROR "files written for a folder with a trailing blank: ${written}")
endif()

# A folder too long for the engine: refused, nothing written in the current folder.
string(REPEAT "d" 100 part)
set(deep ${WORK}/${part}/${part}/${part}/${part})
file(MAKE_DIRECTORY ${deep})
expect_failure("a 400-character folder" "longer than 260" ${RUN} ${WORK}/${name} ${deep})

# The grammar file must be a regular file of bounded size: a folder, a device, a FIFO.
expect_failure("a folder as grammar" "no regular file" ${RUN} ${WORK})
expect_failure("a device as grammar" "no regular file" ${RUN} /dev/zero ${WORK})
execute_process(COMMAND mkfifo ${WORK}/fifo RESULT_VARIABLE rc)
if(rc EQUAL 0)
  expect_failure("a FIFO as grammar" "no regular file" ${RUN} ${WORK}/fifo ${WORK})
endif()

# Larger than any grammar file (a sparse file: nothing is stored).
execute_process(COMMAND truncate -s 65M ${WORK}/big.grm RESULT_VARIABLE rc)
if(rc EQUAL 0)
  expect_failure("a 65 MB grammar file" "too large" ${RUN} ${WORK}/big.grm)
  file(REMOVE ${WORK}/big.grm)
endif()

# A grammar saved under one of its own result names is not replaced.
file(WRITE ${WORK}/S.tmp "<S> ::= s ;\n")
expect_failure("grammar file S.tmp" "would replace the grammar file" ${RUN} ${WORK}/S.tmp)
file(READ ${WORK}/S.tmp kept)
if(NOT kept STREQUAL "<S> ::= s ;\n")
  message(FATAL_ERROR "the grammar file S.tmp was replaced: ${kept}")
endif()

# The C++ parser includes the user's own calc.h: a class build keeps it and fails, writing
# nothing; a header of the generator's is replaced.
file(WRITE ${WORK}/calc.h "int userDeclaration;\n")
file(REMOVE ${WORK}/calc.cpp)
expect_failure("the user's calc.h" "\"calc.h\" would replace.*the run is refused" ${RUN} -l 9 ${WORK}/${name})
file(READ ${WORK}/calc.h kept)
if(NOT kept STREQUAL "int userDeclaration;\n" OR EXISTS ${WORK}/calc.cpp)
  message(FATAL_ERROR "the user's calc.h was replaced: ${kept}")
endif()
file(REMOVE ${WORK}/calc.h)
foreach(pass 1 2)
  execute_process(COMMAND ${RUN} -l 9 ${WORK}/${name} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/calc.cpp)
    message(FATAL_ERROR "class build ${pass}: exit code ${rc}: ${out} ${err}")
  endif()
endforeach()

# A start symbol that derives no sentence: no parser.
file(WRITE ${WORK}/dead.grm "<D> ::= a <D> ;\n<B> ::= b ;\n")
expect_failure("a dead start symbol" "derives no sentence" ${RUN} ${WORK}/dead.grm)
if(EXISTS ${WORK}/D.bas OR EXISTS ${WORK}/B.bas)
  message(FATAL_ERROR "a parser was written for a dead start symbol")
endif()

# A name with control codes is refused and printed with them spelled out.
string(ASCII 27 esc)
file(WRITE ${WORK}/esc.grm "<a${esc}[2Jb> ::= x ;\n")
expect_failure("a name with ESC" "a\\\\x1B\\[2Jb" ${RUN} ${WORK}/esc.grm)

# A full disk (a file-size limit stands in for it): the old parser stays, the run fails.
file(WRITE ${WORK}/calc.cxx "old parser")
expect_failure("a full disk" "could not be written"
               sh -c "trap '' XFSZ && ulimit -f 8 && exec \"$0\" -l 8 \"$1\"" ${RUN} ${WORK}/${name})
file(READ ${WORK}/calc.cxx kept)
if(NOT kept STREQUAL "old parser")
  message(FATAL_ERROR "the parser was replaced by a cut one")
endif()

# A full disk fails several files; each one that kept its old contents is named.
set(results Calc.dead Calc.unr Calc.lfact Calc.tmp Calc.rul Calc.ntm Calc.sel Calc.log calc.cxx)
foreach(file ${results})
  file(WRITE ${WORK}/${file} "old")
endforeach()
execute_process(COMMAND sh -c "trap '' XFSZ && ulimit -f 2 && exec \"$0\" -l 8 \"$1\"" ${RUN} ${WORK}/${name}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(kept "")
foreach(file ${results})
  file(READ ${WORK}/${file} contents)
  if(contents STREQUAL "old")
    list(APPEND kept ${file})
    if(NOT err MATCHES "${file}")
      message(FATAL_ERROR "${file} kept its old contents and is not named: ${err}")
    endif()
  endif()
endforeach()
list(LENGTH kept failed)
if(rc EQUAL 0 OR failed LESS 2)
  message(FATAL_ERROR "a full disk failed ${failed} files (${kept}), exit code ${rc}: ${err}")
endif()

# Files that were not there before the run keep no old contents: they are named apart.
set(absent Calc.lfact Calc.rul Calc.sel calc.cxx)
foreach(file ${results})
  file(REMOVE ${WORK}/${file})
  list(FIND absent ${file} at)
  if(at EQUAL -1)
    file(WRITE ${WORK}/${file} "old")
  endif()
endforeach()
execute_process(COMMAND sh -c "trap '' XFSZ && ulimit -f 2 && exec \"$0\" -l 8 \"$1\"" ${RUN} ${WORK}/${name}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "not written \\(an old file keeps its contents\\): [^\n]*" kept_line "${err}")
string(REGEX MATCH "not written \\(no old file was there\\): [^\n]*" missing_line "${err}")
set(missing "")
foreach(file ${results})
  if(NOT EXISTS ${WORK}/${file})
    list(APPEND missing ${file})
    string(FIND "${missing_line}" " ${file}" at_missing)
    string(FIND "${kept_line}" " ${file}" at_kept)
    if(at_missing EQUAL -1 OR NOT at_kept EQUAL -1)
      message(FATAL_ERROR "${file} was never there and not written, named as: ${err}")
    endif()
  else()
    file(READ ${WORK}/${file} contents)
    string(FIND "${kept_line}" " ${file}" at_kept)
    if(contents STREQUAL "old" AND at_kept EQUAL -1)
      message(FATAL_ERROR "${file} kept its old contents and is not named: ${err}")
    endif()
  endif()
endforeach()
if(NOT rc EQUAL 1 OR NOT missing)
  message(FATAL_ERROR "a full disk with files absent: exit code ${rc}, absent after it: ${missing}: ${err}")
endif()

# A folder in the place of the parser or of the class's header is named as a folder, not as an
# old file that keeps its contents.
foreach(case "8;calc.cxx" "9;calc.h" "9;calc.cpp")
  list(GET case 0 code)
  list(GET case 1 file)
  file(REMOVE ${WORK}/calc.cxx ${WORK}/calc.h ${WORK}/calc.cpp)
  file(MAKE_DIRECTORY ${WORK}/${file})
  execute_process(COMMAND ${RUN} -l ${code} ${WORK}/${name} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  file(REMOVE_RECURSE ${WORK}/${file})
  if(NOT rc EQUAL 1 OR NOT err MATCHES "not written \\(a folder has that name\\): ${file}\n"
     OR err MATCHES "keeps its contents[^\n]*${file}")
    message(FATAL_ERROR "a folder named ${file}, -l ${code}: exit code ${rc}: ${err}")
  endif()
endforeach()

# A syntax error on standard output spells its control codes as standard error does: the end of
# the text found, and those of the source line, whose "!" stays under the position.
function(syntax_error_output grammar expected)
  string(ASCII 1 soh)
  string(ASCII 9 tab)
  string(ASCII 13 cr)
  string(REPLACE "<SOH>" "${soh}" text "${grammar}")
  string(REPLACE "<TAB>" "${tab}" text "${text}")
  string(REPLACE "<CR>" "${cr}" text "${text}")
  string(REPLACE "<ESC>" "${esc}" text "${text}")
  file(WRITE ${WORK}/syntax.grm "${text}")
  execute_process(COMMAND ${RUN} ${WORK}/syntax.grm ${WORK} RESULT_VARIABLE rc
                  OUTPUT_FILE ${WORK}/syntax.out ERROR_QUIET)
  file(READ ${WORK}/syntax.out hex HEX)
  string(REGEX MATCHALL ".." bytes "${hex}")
  foreach(byte ${bytes})
    if(byte MATCHES "^(0[0-9a-f]|1[0-9a-f]|7f)$" AND NOT byte STREQUAL "0a")
      message(FATAL_ERROR "the syntax error of \"${grammar}\" holds the byte 0x${byte}: ${hex}")
    endif()
  endforeach()
  file(READ ${WORK}/syntax.out out)
  if(NOT rc EQUAL 1 OR NOT out MATCHES "${expected}")
    message(FATAL_ERROR "the syntax error of \"${grammar}\", exit code ${rc}: ${out}")
  endif()
endfunction()
syntax_error_output("<S> ::= a\n" [[found '\\x00' when]])
string(REPEAT " " 26 under)  # the 25 characters before the line end, spelled, and one blank
syntax_error_output("<S> ::= a ;\n<TAB><T> ::= <SOH>b c <<ESC>\n"
                    "found '\\\\x0D' when[^\n]*\n \\\\x09<T> ::= \\\\x01b c <\\\\x1B\n${under}!\n$")
# A line feed found or expected is spelled inside its heading, which stays one line; the source
# line after it keeps its own place.
string(REPEAT " " 11 under)
syntax_error_output("<S> ::= a ;\n<T> ::= '\n"
                    "^  Line     2, syntax error, found '\\\\x0A' when expecting '''\n <T> ::= '\n${under}!\n$")
string(REPEAT " " 7 under)
syntax_error_output("'c<CR><S> ::= a ;\n"
                    "found '<' when expecting '\\\\x0A'\n 'c\\\\x0D<S> ::= a ;\n${under}!\n$")
# A source line that reads like a heading is still the source line under its heading.
string(REPEAT " " 33 under)
syntax_error_output("<S> ::= a\n Line, syntax error, found '<SOH> ;\n"
                    "found ' ' when expecting '''\n  Line, syntax error, found '\\\\x01 ;\n${under}!\n$")

# A last line without a line end reads as the same line with one: a comment, an option, an
# action, or a lone carriage return at the end.
string(ASCII 13 cr)
foreach(last "' a comment" "$title = Calc parser" "{act} ::= x = 1" "' ended by CR${cr}")
  file(WRITE ${WORK}/last.grm "<L> ::= a {act} ;\n${last}")
  execute_process(COMMAND ${RUN} ${WORK}/last.grm ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/L.bas)
    message(FATAL_ERROR "a last line \"${last}\" without a line end: exit code ${rc}: ${out} ${err}")
  endif()
  file(REMOVE ${WORK}/L.bas)
endforeach()
# The error in such a line is found as in the same line with its line end.
file(WRITE ${WORK}/last.grm "<L> ::= a ;\n$tit = x")
execute_process(COMMAND ${RUN} ${WORK}/last.grm ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_QUIET)
if(NOT rc EQUAL 1 OR NOT out MATCHES "Line     2, syntax error, found ' ' when expecting 'l'")
  message(FATAL_ERROR "a wrong option on a last line without a line end: exit code ${rc}: ${out}")
endif()

# Asked for help, the program prints its usage and reads no file.
foreach(option --help -h)
  execute_process(COMMAND ${RUN} ${option} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK})
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^usage: morvantelisk_run" OR err MATCHES "cannot read")
    message(FATAL_ERROR "${option} gave exit code ${rc}: ${out} ${err}")
  endif()
endforeach()

# The user's actions go into the parser, as the window program puts them by default.
file(WRITE ${WORK}/act.grm "<Act> ::= a {hit} <Act> | ;\n{hit} ::= hits = hits + 1;\n")
execute_process(COMMAND ${RUN} -l 8 ${WORK}/act.grm RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WORK}/act.cxx parser)
if(NOT rc EQUAL 0 OR NOT parser MATCHES "\n[ \t]+hits = hits \\+ 1;")
  message(FATAL_ERROR "the action is not in the parser, exit code ${rc}: ${out} ${err}")
endif()

# A grammar without actions gets no block of them, whatever braces it holds elsewhere.
foreach(text "<Q> ::= '{' <Q> | \"}\" | ''65'' ;\n" "' {no} ::= action\n<Q> ::= q ;\n"
             "$declare = int q{};\n<Q> ::= q ;\n" "<Q{> ::= q ;\n")
  file(WRITE ${WORK}/q.grm "${text}")
  execute_process(COMMAND ${RUN} -l 8 ${WORK}/q.grm RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(GLOB written ${WORK}/q*.cxx)
  file(READ ${written} parser)
  file(REMOVE ${written})
  if(NOT rc EQUAL 0 OR parser MATCHES "the user actions")
    message(FATAL_ERROR "\"${text}\" gave actions, exit code ${rc}: ${out} ${err}")
  endif()
endforeach()

# A grammar that is not LL(1) still gets its parser, and the program says where it clashes.
file(WRITE ${WORK}/clash.grm "<Clash> ::= a b | a c ;\n")
execute_process(COMMAND ${RUN} ${WORK}/clash.grm RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/Clash.bas OR NOT err MATCHES "is not LL\\(1\\): the choices of <Clash> clash")
  message(FATAL_ERROR "a grammar that is not LL(1), exit code ${rc}: ${out} ${err}")
endif()

# A byte-order mark is no grammar text: the syntax error it gives says what it is.
string(ASCII 239 187 191 bom)
file(WRITE ${WORK}/bom.grm "${bom}<Bom> ::= a ;\n")
execute_process(COMMAND ${RUN} ${WORK}/bom.grm RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "byte-order mark")
  message(FATAL_ERROR "a grammar file with a byte-order mark, exit code ${rc}: ${out} ${err}")
endif()
