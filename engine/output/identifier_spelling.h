/*
 * Turns a grammar name's bytes into identifiers for generated parsers, and picks the Object Pascal
 * unit name and the Java class stem for a grammar's base name. IdentifierSpelling replaces each
 * punctuation byte with a word from spelling::Word and each control or upper-half byte with its
 * decimal code, so its result holds only ASCII letters, digits and "_".
 * spelling::SuffixedIdentifier then forces a leading letter, cuts the name to a length, and
 * appends "_" while the name is in a set of taken names or has the form "s_" plus digits; the set
 * lookup uses a lower-cased key when case-blind. PascalIdentifier uses that with the Object Pascal
 * keyword set, and PascalUnitName repeats it while the name, or "t" plus it, is in one of the
 * runtime or SysUtils sets. Those sets are function-local statics, and everything is inline or a
 * template, so each includer compiles its own copy.
 */
#pragma once
// The spelling of names as identifiers that both the engine and the window program need: the
// engine writes an Object Pascal unit to the file of the unit's name, and the window program
// opens it by the same name. Header-only, so the window program needs no engine code.

#include <set>
#include <string>

namespace mv {

namespace spelling {

// Gives the word for a byte that no identifier may hold, or nullptr. Among printable ASCII bytes
// (32..126), only letters, digits and "_" get nullptr, so IdentifierSpelling copies exactly those
// unchanged. The parameter is unsigned char, so a byte above 127 falls to the default instead of
// being compared as a negative value.
inline const char* Word(unsigned char c) {
  // The words of an opening and closing pair put the underscore on the inner side: "(a)" spells
  // "bracket_a_bracket" and "[x]" spells "square_x_square". Most other words carry an underscore
  // at both ends, so "a+b" spells "a_plus_b".
  switch (c) {
    // "[", "{", "(" and "$" have words that begin with a letter, so a name that starts with one of
    // them keeps a leading letter after spelling: "[x]" begins with "square_".
    case '[':
      return "square_";
    case ']':
      return "_square";
    case '{':
      return "brace_";
    case '}':
      return "_brace";
    // A dash between letters gives "a_dash_b". A name that starts with a dash spells "_dash_..."
    // and so begins with "_", which SuffixedIdentifier later prefixes with "L".
    case '-':
      return "_dash_";
    case '$':
      // Unlike most words, this one has no leading underscore: "$x" spells "dollar_x", which
      // already starts with a letter.
      return "dollar_";
    // A blank inside a name, as in "a b", becomes "a_space_b"; a leading blank makes the spelling
    // start with "_".
    case ' ':
      return "_space_";
    case '!':
      return "_exclamation_";
    // The double quote is spelled out like every other quote mark, so no quote byte reaches
    // generated code: "a\"b" spells "a_doublequote_b".
    case '"':
      return "_doublequote_";
    case '#':
      return "_number_";
    case '%':
      return "_percent_";
    case '&':
      return "_and_";
    case '\'':
      return "_quote_";
    case '(':
      return "bracket_";
    case ')':
      return "_bracket";
    case '*':
      return "_mult_";
    case '+':
      return "_plus_";
    case ',':
      return "_comma_";
    case '.':
      return "_point_";
    case '/':
      return "_slash_";
    case ':':
      return "_colon_";
    // The semicolon has its own word, distinct from the colon's "_colon_", so "a;b" and "a:b"
    // spell differently.
    case ';':
      return "_commapoint_";
    case '<':
      return "_less_";
    case '=':
      return "_equal_";
    case '>':
      return "_more_";
    case '?':
      return "_question_";
    case '@':
      return "_etta_";
    // The backslash gets a word like the slash, "_backslash_" against "_slash_", so "a\\b" and
    // "a/b" stay distinct.
    case '\\':
      return "_backslash_";
    case '^':
      return "_power_";
    case '`':
      return "_apostrophe_";
    // The bar, common in grammar notation, is spelled "_or_": "a|b" gives "a_or_b".
    case '|':
      return "_or_";
    // No identifier of the targets may hold these either.
    case '~':
      return "_tilde_";
    // Letters, digits, "_", control bytes and bytes 127..255 all land here; IdentifierSpelling
    // tells them apart itself by range.
    default:
      return nullptr;
  }
}

// Lower-cases only the ASCII letters A to Z; every other byte, including those above 127, is kept.
// The parameter is taken by value, so the caller's string is left alone and the changed copy is
// returned.
inline std::string Lower(std::string text) {
  for (auto& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
  return text;
}

// True for "s_" followed by one or more digits and nothing else, such as "s_12". "s_" alone fails
// the size test, and "s_1a" fails the digit scan, which starts at index 2. A case-blind key
// arrives already lowered, so "S_12" also matches there.
inline bool IsProcedureName(const std::string& key) {
  // The size test guarantees at least one byte after the prefix; without it, find_first_not_of on
  // the bare "s_" would find nothing and report a match.
  return key.size() > 2 && key.compare(0, 2, "s_") == 0 &&
         key.find_first_not_of("0123456789", 2) == std::string::npos;
}

// Begins with a letter; "_" appended while the name (lower-cased when caseBlind) is taken.
// `taken` is any set with count(): a tree of strings or a NameSet. The key is kept in step
// with the name, not made again for each look.
template <class Taken>
std::string SuffixedIdentifier(std::string name, const Taken& taken, bool caseBlind, size_t maxLength) {
  // A name that is empty or starts with anything but an ASCII letter (a digit, "_", an upper-half
  // byte) gets "L" in front: "9a" becomes "L9a", "_x" becomes "L_x", and "" becomes "L".
  if (name.empty() || !((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    name.insert(0, "L");
  // The cut comes after the "L", so the prefix is kept and trailing bytes are dropped. With
  // maxLength 3, "9abc" becomes "L9abc" and then "L9a".
  if (name.size() > maxLength) name.resize(maxLength);
  // The key is what taken is asked about. When caseBlind it is lowered once here, so taken must
  // hold lower-case entries, as every Pascal set in this header does.
  std::string key = caseBlind ? Lower(name) : name;
  // Each round appends one "_", which also ends any "s_<digits>" form, since "_" is not a digit:
  // "s_12" becomes "s_12_" in one round. With the Pascal set, "Begin" has the key "begin", which
  // is taken, so the result is "Begin_".
  while (taken.count(key) || IsProcedureName(key)) {
    // At the length limit, the last byte is dropped before "_" is added, so the name never grows
    // past maxLength. With maxLength 4 and "abcd" taken, the next try is "abc_".
    if (name.size() >= maxLength) {
      name.pop_back();
      // The key drops the same byte as the name, so it stays equal to the name's lowered form
      // without calling Lower again.
      key.pop_back();
    }
    // The name and the key get the same byte, and "_" is unchanged by lowering, so the two stay in
    // step.
    name += "_";
    key += "_";
  }
  // The name keeps the case it came in with; only the key was lowered, so "Begin" yields "Begin_",
  // not "begin_".
  return name;
}

}  // namespace spelling

// The identifier spelling of a name's character codes (a leading digit gets "L").
inline std::string IdentifierSpelling(const std::string& name) {
  // The result is built byte by byte. An empty name returns an empty string with no "L", so
  // callers such as JavaClassStem handle that case themselves.
  std::string text;
  if (name.empty()) return text;
  // The leading-digit test looks at the raw first byte, before any spelling. Only "0".."9" get "L"
  // here: "3d" spells "L3d", while "-3" spells "_dash_3" with no "L".
  unsigned char first = static_cast<unsigned char>(name[0]);
  if (first >= '0' && first <= '9') text += 'L';
  // Each byte becomes a table word if it has one; otherwise a control byte or a byte in 127..255
  // becomes its decimal code between underscores; otherwise the byte is copied, which by then can
  // only be a letter, digit or "_".
  for (char ch : name) {
    // Converting to unsigned char makes bytes above 127 compare as 128..255. A tab (9) therefore
    // spells "_9_" and byte 233 spells "_233_", so "caf" followed by byte 233 gives "caf_233_".
    unsigned char c = static_cast<unsigned char>(ch);
    // A table word replaces its byte whole: "a.b" spells "a_point_b" and "x@y" spells "x_etta_y".
    if (const char* word = spelling::Word(c)) text += word;
    else if (c < 32 || c >= 127)  // control codes and the upper half: spelled by their code
      text += "_" + std::to_string(c) + "_";
    else text += ch;
  }
  // The spelling has no length limit and may begin with "_". Callers cut it to 200 bytes, and
  // SuffixedIdentifier adds the leading "L" where needed.
  return text;
}

// An Object Pascal name: "_" appended while it is a keyword or one of the unit's own names.
inline std::string PascalIdentifier(const std::string& name) {
  // Holds the Object Pascal keywords, common system names, the generated unit's own names and
  // TObject's virtual methods, all lower case to match the case-blind key. As a function-local
  // static, it is built once, on the first call.
  static const std::set<std::string> taken = {"and",
                                              "array",
                                              "as",
                                              "asm",
                                              "begin",
                                              "case",
                                              "class",
                                              "const",
                                              "constructor",
                                              "destructor",
                                              "div",
                                              "do",
                                              "downto",
                                              "else",
                                              "end",
                                              "except",
                                              "exports",
                                              "file",
                                              "finalization",
                                              "finally",
                                              "for",
                                              "function",
                                              "goto",
                                              "if",
                                              "implementation",
                                              "in",
                                              "inherited",
                                              "initialization",
                                              "inline",
                                              "interface",
                                              "is",
                                              "label",
                                              "library",
                                              "mod",
                                              "nil",
                                              "not",
                                              "object",
                                              "of",
                                              "on",
                                              "operator",
                                              "or",
                                              "out",
                                              "packed",
                                              "procedure",
                                              "program",
                                              "property",
                                              "raise",
                                              "record",
                                              "repeat",
                                              "resourcestring",
                                              "set",
                                              "shl",
                                              "shr",
                                              "string",
                                              "then",
                                              "threadvar",
                                              "to",
                                              "try",
                                              "type",
                                              "unit",
                                              "until",
                                              "uses",
                                              "var",
                                              "while",
                                              "with",
                                              "xor",
                                              "self",
                                              "result",
                                              "exit",
                                              "true",
                                              "false",
                                              "integer",
                                              "boolean",
                                              "sysutils",
                                              "system",
                                              "tobject",
                                              "src",
                                              "indsrc",
                                              "lensrc",
                                              "ll0",
                                              "ll1",
                                              "err",
                                              "next",
                                              "errh",
                                              "nestingdepth",
                                              "maxnestingdepth",
                                              "ord",
                                              "chr",
                                              "length",
                                              "writeln",
                                              "write",
                                              "copy",
                                              "stringofchar",
                                              "linenum",
                                              "leftcontext",
                                              "rightcontext",
                                              "i",
                                              "errnum",
                                              "gramsymb",
                                              "expectedset",
                                              "found",
                                              "create",
                                              "free",
                                              "destroy",
                                              "break",
                                              "continue",
                                              "passstart",
                                              "private",
                                              "public",
                                              "state",
                                              "jumpat",
                                              "idle",
                                              // the virtual methods of TObject, which a method
                                              // of the same name would hide
                                              "afterconstruction",
                                              "beforedestruction",
                                              "defaulthandler",
                                              "defaulthandlerstr",
                                              "dispatch",
                                              "dispatchstr",
                                              "equals",
                                              "freeinstance",
                                              "gethashcode",
                                              "newinstance",
                                              "safecallexception",
                                              "tostring"};
  // Case-blind with a 200-byte limit: "Result" gives the key "result", which is taken, so the
  // result is "Result_". "Src" becomes "Src_", "s_7" becomes "s_7_", and "_x" first gets "L" to
  // make "L_x".
  return spelling::SuffixedIdentifier(name, taken, true, 200);
}

// The units of the Object Pascal runtime that a program finds without being told where: a unit
// of the same name would stand in for the runtime's own (or be refused by the compiler).
inline const std::set<std::string>& PascalRuntimeUnits() {
  // A function-local static, built once on the first call. It is returned by const reference, so
  // each lookup shares one set. Entries are lower case, matching names lowered by spelling::Lower.
  static const std::set<std::string> units = {
      "baseunix", "character", "charset", "classes", "cmem", "cp1250", "cp1251", "cp1252", "cp1253",
      "cp1254", "cp1255", "cp1256", "cp1257", "cp1258", "cp3021", "cp437", "cp646", "cp737", "cp775",
      "cp850", "cp852", "cp855", "cp856", "cp857", "cp860", "cp861", "cp862", "cp863", "cp864", "cp865",
      "cp866", "cp869", "cp874", "cp8859_1", "cp8859_10", "cp8859_11", "cp8859_13", "cp8859_14",
      "cp8859_15", "cp8859_16", "cp8859_2", "cp8859_3", "cp8859_4", "cp8859_5", "cp8859_6", "cp8859_7",
      "cp8859_8", "cp8859_9", "cpall", "cpkoi8_r", "cpkoi8_u", "cpu", "cthreads", "ctypes", "cwstring",
      "dl", "dos", "dynlibs", "errors", "exeinfo", "extpas", "fgl", "fpcylix", "fpintres", "fpwidestring",
      "getopts", "heaptrc", "initc", "iso7185", "lineinfo", "linux", "linuxvcs", "lnfodwrf", "macpas",
      "math", "objpas", "ports", "rtlconsts", "sfpu128", "sfpux80", "si_c", "si_dll", "si_g", "si_prc",
      "softfpu", "strings", "syscall", "sysconst", "system", "sysutils", "termio", "types", "typinfo",
      "ufloat128", "ufloatx80", "unicodedata", "unicodenumtable", "unix", "unixcp", "unixtype",
      "unixutil", "uuchar", "x86", "convutils", "dateutils", "fmtbcd", "nullable", "rtti", "stdconvs",
      "strutils", "variants", "varutils", "widestrutils", "crt", "keyboard", "mouse", "video", "clocale",
      "gpm", "ipc", "matrix", "objects", "printer", "real48utils", "serial", "sockets", "ucomplex",
      "collation_de", "collation_es", "collation_fr_ca", "collation_ja", "collation_ko", "collation_ru",
      "collation_sv", "collation_zh", "cp895", "cp932", "cp936", "cp949", "cp950", "unicodeducet"};
  // Each call returns the same set object.
  return units;
}

// The types the System unit and objpas (which the Delphi and ObjFPC modes use) give every
// program, lower case.
inline const std::set<std::string>& PascalRuntimeTypes() {
  // Built once and lower case, like the unit set. PascalUnitName asks it about both the name and
  // "t" plus the name, because the unit's class T<name> could also clash with a runtime type.
  static const std::set<std::string> types = {
      "alusint", "aluuint", "ansichar", "ansistring", "boolean", "boolean16", "boolean32", "boolean64",
      "boolean8", "byte", "bytebool", "cardinal", "cextended", "char", "codepointer", "codeptrint",
      "codeptruint", "comp", "currency", "double", "dword", "enumreslangproc", "enumresnameproc",
      "enumrestypeproc", "extended", "farpointer", "filerec", "fixedint", "fixeduint", "fpc_normal_set",
      "fpc_normal_set_byte", "fpc_normal_set_long", "fpc_small_set", "fpc_stub_dynarray", "hglobal", "hmodule",
      "hresult", "idispatch", "ienumerable", "ienumerator", "iinterface", "iinvokable", "int16", "int32",
      "int64", "int8", "integer", "integerarray", "intptr", "iunknown", "jmp_buf", "longbool", "longint",
      "longword", "makeintresource", "marshaledastring", "marshaledstring", "nativeint", "nativeuint",
      "nearcspointer", "neardspointer", "nearespointer", "nearfspointer", "neargspointer", "nearpointer",
      "nearsspointer", "olevariant", "opaquepointer", "openstring", "pansichar", "pansistring", "pboolean",
      "pboolean16", "pboolean32", "pboolean64", "pboolean8", "pbyte", "pbytebool", "pcalldesc", "pcardinal",
      "pchar", "pclass", "pcodepointer", "pcomp", "pcurrency", "pdate", "pdatetime", "pdispatch", "pdispdesc",
      "pdouble", "pdword", "pdynarrayindex", "pdynarraytypeinfo", "perror", "peventstate", "pexceptaddr",
      "pexceptobject", "pextended", "pfiletextrecchar", "pguid", "pint16", "pint32", "pint64", "pint8",
      "pinteger", "pintegerarray", "pinterface", "pinterfaceentry", "pinterfacetable", "pintptr", "pjmp_buf",
      "plongbool", "plongint", "plongword", "pmarshaledastring", "pmarshaledstring", "pmemorymanager",
      "pmethod", "pmsgstrtable", "pnativeint", "pnativeuint", "pointer", "pointerarray", "polevariant",
      "popaquedata", "ppansichar", "ppbyte", "ppchar", "ppchararray", "ppcodepointer", "ppdispatch", "ppdouble",
      "ppdynarraytypeinfo", "pplongint", "ppointer", "ppointerarray", "pppansichar", "pppchar", "pppointer",
      "pppwidechar", "pptrint", "pptruint", "ppunknown", "ppvmt", "ppwidechar", "pqword", "pqwordbool",
      "prawbytestring", "presourcestringrecord", "presstringrec", "prtlcriticalsection", "prtlevent",
      "pshortint", "pshortstring", "psingle", "psizeint", "psizeuint", "psmallint", "pstring",
      "pstringmessagetable", "ptext", "ptrint", "ptruint", "pucs2char", "pucs4char", "pucs4chararray",
      "puint16", "puint32", "puint64", "puint8", "puintptr", "punicodechar", "punicodestring", "punknown",
      "putf8char", "putf8string", "pvararray", "pvararraybound", "pvararrayboundarray", "pvararraycoorarray",
      "pvardata", "pvariant", "pvariantmanager", "pvarrec", "pvmt", "pwidechar", "pwidestring", "pword",
      "pwordbool", "qword", "qwordbool", "rawbytestring", "real", "real48", "shortint", "shortstring", "single",
      "sizeint", "sizeuint", "smallint", "tabstracterrorproc", "taggregatedobject",
      "tallocatethreadvarshandler", "tansichar", "tarray", "tasserterrorproc", "tbacktracestrfunc",
      "tbasiceventcreatehandler", "tbasiceventhandler", "tbasiceventwaitforhandler", "tbeginthreadhandler",
      "tboundarray", "tcalldesc", "tclass", "tcompareoption", "tcompareoptions", "tcontainedobject",
      "tcriticalsectionhandler", "tcriticalsectionhandlertryenter", "tctrlbreakhandler", "tdate", "tdatetime",
      "tdispdesc", "tdoublerec", "tdynarrayindex", "tdynarraytypeinfo", "tdynlibsmanager", "tendian",
      "tendthreadhandler", "tentryinformation", "tentryinformationos", "terror", "terrorproc", "texceptaddr",
      "texceptobject", "texceptproc", "text", "textbuf", "textended80rec", "textfile", "textrec",
      "tfiletextrecchar", "tfloatspecial", "tfpcheapstatus", "tfpresourcehandle", "tfpresourcehglobal",
      "tfpresourcehmodule", "tfpuexception", "tfpuexceptionmask", "tfpuprecisionmode", "tfpuroundingmode",
      "tgetcurrentthreadidhandler", "tgetloaderrorstrhandler", "tgetprocaddresshandler",
      "tgetprocaddressordinalhandler", "tguid", "thandle", "theapstatus", "tinitthreadvarhandler",
      "tintegerarray", "tinterfacedclass", "tinterfacedobject", "tinterfaceentry", "tinterfaceentrytype",
      "tinterfacetable", "tlibhandle", "tlineendstr", "tloadlibraryahandler", "tloadlibraryuhandler",
      "tmemorymanager", "tmethod", "tmsgstrtable", "tobject", "topaquedata", "tordinalentry", "tpchararray",
      "tpointerarray", "tprocedure", "treleasethreadvarshandler", "trelocatethreadvarhandler",
      "tresourcehandle", "tresourceiterator", "tresourcemanager", "tresourcestringrecord", "tresstringrec",
      "trtlcreateeventhandler", "trtlcriticalsection", "trtleventhandler", "trtleventhandlertimeout",
      "trtlmethod", "truntimeerror", "tsafecallerrorproc", "tsemaphoredestroyhandler", "tsemaphoreposthandler",
      "tsemaphorewaithandler", "tsempahoreinithandler", "tsinglerec", "tstandardcodepageenum",
      "tstringmessagetable", "tsystemcodepage", "ttextbuf", "ttextlinebreakstyle", "tthreadfunc",
      "tthreadgetpriorityhandler", "tthreadhandler", "tthreadid", "tthreadmanager", "tthreadsetpriorityhandler",
      "tthreadsetthreaddebugnamehandlera", "tthreadsetthreaddebugnamehandleru", "tthreadswitchhandler", "ttime",
      "ttypekind", "tucs4chararray", "tunicodestringmanager", "tunloadlibraryhandler", "tvararray",
      "tvararraybound", "tvararrayboundarray", "tvararraycoorarray", "tvardata", "tvariantmanager", "tvarop",
      "tvarrec", "tvartype", "tvmt", "twaitforthreadterminatehandler", "typedfile", "ucs2char", "ucs4char",
      "ucs4string", "uint16", "uint32", "uint64", "uint8", "uintptr", "unicodechar", "unicodestring",
      "utf8char", "utf8string", "valreal", "valsint", "valuint", "variant", "wchar", "widechar", "widestring",
      "word", "wordbool"};
  // Each call returns the same set object.
  return types;
}

// The other names the System unit and objpas give every program, lower case: routines (also
// those the compiler knows itself, as Inc and SetLength), variables and constants. The
// compiler's own helpers ("fpc_...") are left out: no program names them.
inline const std::set<std::string>& PascalRuntimeNames() {
  // Built once and lower case. PascalUnitName looks up both the name and "t" plus the name here,
  // so a routine named like the unit's class also forces a suffix.
  static const std::set<std::string> names = {
      "abs", "abstracterror", "abstracterrorproc", "acquireexceptionobject", "addexitproc", "addr", "align",
      "aligned", "aligntoqword", "allfilesmask", "alloc_oschunk", "allocmem", "allowdirectoryseparators",
      "allowdriveseparators", "ansistr_concat_complex", "ansitoutf8", "append", "append_to_list_var",
      "append_to_oslist", "append_to_oslist_var", "arctan", "argc", "argv", "arrayrtti",
      "arraystringtoppchar", "assert", "asserterrorproc", "assign", "assigned", "assignfile",
      "backtracestrfunc", "basiceventcreate", "basiceventdestroy", "basiceventresetevent",
      "basiceventsetevent", "basiceventwaitfor", "beginthread", "beton", "binstr", "bitsizeof", "blockread",
      "blockwrite", "break", "bsfbyte", "bsfdword", "bsfqword", "bsfword", "bsrbyte", "bsrdword", "bsrqword",
      "bsrword", "capturebacktrace", "catchallexceptions", "cexceptionframe", "cfinalizeframe", "chdir",
      "checkinitialstklen", "checkread", "chr", "close", "closefile", "closethread", "coignorecase",
      "comparebyte", "comparechar", "comparechar0", "comparedword", "compareword", "concat",
      "concat_two_blocks", "continue", "copy", "copy_all_unit_threadvars", "copy_unit_threadvars",
      "copyarray", "cos", "cp_acp", "cp_ascii", "cp_none", "cp_oemcp", "cp_utf16", "cp_utf16be", "cp_utf7",
      "cp_utf8", "cseg", "ctrlzmarkseof", "currentdlm", "currenttm", "cycle", "dec", "declocked", "default",
      "default8087cw", "defaultansi2unicodemove", "defaultfilesystemcodepage", "defaultmxcsr",
      "defaultrtlfilesystemcodepage", "defaultstacksize", "defaultsystemcodepage",
      "defaulttextlinebreakstyle", "defaultunicode2ansimove", "defaultunicodecodepage", "delete",
      "directoryseparator", "dispcallbyidproc", "dispose", "diy_fp_cached_power10", "diy_fp_multiply",
      "diy_util_add", "diy_util_shl", "diy_util_shr", "do_chdir", "do_close", "do_erase", "do_filepos",
      "do_filesize", "do_getdir", "do_isdevice", "do_mkdir", "do_open", "do_read", "do_rename", "do_rmdir",
      "do_seek", "do_syscall", "do_truncate", "do_write", "doassign", "donecriticalsection", "donethread",
      "dosafeloadlibrary", "dounhandledexception", "driveseparator", "dseg", "dump_stack",
      "dumpexceptionbacktrace", "dynarraybounds", "dynarrayclear", "dynarraydim", "dynarrayindex",
      "dynarraysetlength", "dynarraysize", "e_nointerface", "e_notimpl", "e_unexpected", "emptychar",
      "emptymethod", "endoflastcompleteutf8codepoint", "endthread", "entercriticalsection",
      "entryinformation", "enumresourcelanguages", "enumresourcenames", "enumresourcetypes", "envp", "eof",
      "eoln", "erase", "errno", "errno2inoutres", "error", "erroraddr", "errorcode", "errorproc", "erroutput",
      "etfieldvalue", "etfieldvalueclass", "etstandard", "etstaticmethodclass", "etstaticmethodresult",
      "etvirtualmethodclass", "etvirtualmethodresult", "exceptaddrstack", "exceptclsproc", "exceptionclass",
      "exceptobjectstack", "exceptobjproc", "exceptproc", "excepttrylevel", "exclude", "exdenormalized",
      "execpathstr", "exinvalidop", "exit", "exitcode", "exitproc", "exoverflow", "exp", "exprecision",
      "extensionseparator", "exunderflow", "exzerodivide", "false", "filemode", "filenamecasepreserving",
      "filenamecasesensitive", "filepos", "filerecnamelength", "filesize", "fillbyte", "fillchar",
      "filldword", "fillqword", "fillword", "finalize", "finalizearray", "finalizeheap",
      "finalizeresourcetables", "finalizeunits", "find_free_oschunk", "findresource", "findresourceex",
      "finish_waitfixedlist", "finish_waitvarlist", "firstdotatfilenamestartisextension", "float64high",
      "float64sethigh", "float_flag_denormal", "float_flag_divbyzero", "float_flag_inexact",
      "float_flag_invalid", "float_flag_overflow", "float_flag_underflow", "float_raise", "float_round_down",
      "float_round_nearest_even", "float_round_to_zero", "float_round_up", "floord", "flush", "flushthread",
      "fmadouble", "fmaextended", "fmappend", "fmasingle", "fmclosed", "fminout", "fminput", "fmoutput",
      "fpaccess", "fpchdir", "fpclose", "fpclosedir", "fpcreslocation", "fpcresourcestringtables",
      "fpcresstrinittables", "fpdup", "fpdup2", "fpexit", "fpfork", "fpfstat", "fpftruncate", "fpgetcwd",
      "fpgetenv", "fpgetpid", "fpgetrlimit", "fpgettimeofday", "fpioctl", "fplseek", "fpmkdir", "fpmmap",
      "fpmprotect", "fpmunmap", "fpnanosleep", "fpopen", "fpopendir", "fpower10", "fpread", "fpreaddir",
      "fpreadlink", "fprename", "fprmdir", "fps_isdir", "fpsetrlimit", "fpsigaction", "fpsigprocmask",
      "fpstat", "fpsyscall", "fptime", "fpunlink", "fpwaitpid", "fpwrite", "frac", "free_oschunk",
      "freelibrary", "freelists", "freemem", "freememory", "freeresource", "fsdenormal", "fsinf",
      "fsinvalidop", "fsnan", "fsndenormal", "fsnegative", "fsninf", "fsnzero", "fspositive", "fszero",
      "get8087cw", "get_caller_addr", "get_caller_frame", "get_caller_stackinfo", "get_cmdline", "get_frame",
      "get_pc_addr", "getcpucount", "getcurrentthreadid", "getdir", "getdirstrfromshortstring",
      "getdynlibsmanager", "geterrno", "getfpcheapstatus", "getfpustate", "getheapstatus",
      "getinterfacebyentry", "getloaderrorstr", "getmem", "getmemory", "getmemorymanager", "getmmstate",
      "getmxcsr", "getprocaddress", "getprocedureaddress", "getprocessid", "getresourcemanager", "getssecsr",
      "gettempdir", "gettextcodepage", "getthreadid", "getthreadmanager", "gettypekind",
      "getunicodestringmanager", "getvariantmanager", "getwidestringmanager", "growheapsize1",
      "growheapsize2", "growheapsizesmall", "halt", "handleerror", "handleerroraddrframe",
      "handleerroraddrframeind", "hash", "heap_lock", "heap_lock_use", "hexstr", "hi", "high", "hinstance",
      "ignorespaces", "inc", "inclocked", "include", "indexbyte", "indexchar", "indexchar0", "indexdword",
      "indexqword", "indexword", "init_all_unit_threadvars", "init_unit_threadvars", "initcriticalsection",
      "initfile", "initheap", "initheapthread", "initialize", "initializearray", "initialstklen",
      "initialstkptr", "initinterfacepointers", "initproc", "initsystemdynlibs", "initsystemthreads",
      "inittext", "initthread", "initthreadvars", "initunicodestringmanager", "initval", "inoutres", "input",
      "insert", "installdefaultsignalhandler", "installsignals", "int", "int_addref",
      "int_dynarray_setlength", "int_finalize", "int_finalizearray", "int_initialize", "int_initializearray",
      "int_str", "int_str_unsigned", "int_val_sint_shortstr", "interlockedcompareexchange",
      "interlockedcompareexchange64", "interlockedcompareexchangepointer", "interlockeddecrement",
      "interlockeddecrement64", "interlockedexchange", "interlockedexchange64", "interlockedexchangeadd",
      "interlockedexchangeadd64", "interlockedincrement", "interlockedincrement64", "internal_do_exit",
      "internal_initializeunits", "internal_popobjectstack", "internal_popsecondobjectstack",
      "internal_reraise", "internalexit", "internalsetcodepage", "intf_decr_ref", "intf_incr_ref",
      "iobjectinstance", "ioresult", "is_intresource", "isconsole", "isdynarrayrectangular", "isguidequal",
      "islibrary", "ismanagedtype", "ismemorymanagerset", "ismultithread", "k_rem_pio2", "killthread",
      "ldexp", "leave", "leavecriticalsection", "length", "leton", "lfnsupport", "lib_exit", "lineending",
      "ln", "lo", "loadlibrary", "loadresource", "loadresstring", "lockresource", "longjmp", "low",
      "lowercase", "makelangid", "max_frame_dump", "maxexitcode", "maxint", "maxkeptoschunks", "maxlongint",
      "maxpathlen", "maxsintvalue", "maxsmallint", "maxuintvalue", "memsize", "mkdir", "modify_freelists",
      "modify_oschunk_freelists", "moduleiscpp", "moduleislib", "moduleispackage", "move", "movechar0",
      "mt_state", "mtwist_init", "mtwist_mixbits", "mtwist_twist", "mtwist_u32rand", "mtwist_update_state",
      "new", "newansistring", "newunicodestring", "nextchar", "nilhandle", "nodynlibserror", "noerrmsg",
      "nothreaderror", "ntobe", "ntole", "null", "objcencode", "objcselector", "octstr", "odd", "ofs",
      "oldsigbus", "oldsigfpe", "oldsigill", "oldsigsegv", "opadd", "opand", "opcmpeq", "opcmpge", "opcmpgt",
      "opcmple", "opcmplt", "opcmpne", "opcompare", "opdivide", "openstdio", "opentext", "opintdivide",
      "opmodulus", "opmultiply", "opnegate", "opnot", "opor", "oppower", "opshiftleft", "opshiftright",
      "opsubtract", "opxor", "ord", "orphaned_freelists", "ossetupentryinformation", "output", "pack",
      "paramcount", "paramstr", "pathseparator", "pi", "pmdouble", "pmextended", "pmreserved", "pmsingle",
      "popcnt", "pos", "posixtorunerror", "pred", "prefetch", "ptr", "pushexceptobject", "raiselist",
      "raisemaxframecount", "raiseproc", "random", "randomize", "randseed", "reaccessviolation", "read",
      "readbarrier", "readdependencybarrier", "readinteger", "readln", "readnumeric", "readpcharlen",
      "readreal", "readstr", "readstrcommon", "readwritebarrier", "real2double", "reallocmem",
      "reallocmemory", "reassertionfailed", "recodesetconversion", "recontrolbreak", "recordrtti",
      "redivbyzero", "reenable_signal", "reexternalexception", "reintfcasterror", "reintoverflow",
      "reinvalidcast", "reinvalidop", "reinvalidptr", "releaseexceptionobject", "relocateheap",
      "remove_freed_fixed_chunks", "remove_from_list_fixed", "remove_from_list_var", "rename",
      "renodynlibssupport", "renone", "reoutofmemory", "reoverflow", "reprivinstruction", "requit",
      "rerangeerror", "resafecallerror", "reset", "resetresourcetables", "resourcemanager",
      "resourcestringtable", "resstrinittable", "restackoverflow", "restoreoldsignalhandlers", "resumethread",
      "rethreaderror", "returnnilifgrowheapfails", "reunderflow", "revararraybounds", "revararraycreate",
      "revardispatch", "revarinvalidop", "revarnotarray", "revartypecast", "rewrite", "rezerodivide", "rmdir",
      "rmdown", "rmnearest", "rmtruncate", "rmup", "rolbyte", "roldword", "rolqword", "rolword", "rorbyte",
      "rordword", "rorqword", "rorword", "round", "rt_accelerator", "rt_anicursor", "rt_aniicon", "rt_bitmap",
      "rt_cursor", "rt_dialog", "rt_font", "rt_fontdir", "rt_group_cursor", "rt_group_icon", "rt_html",
      "rt_icon", "rt_manifest", "rt_menu", "rt_messagetable", "rt_rcdata", "rt_string", "rt_version",
      "rtleventcreate", "rtleventdestroy", "rtleventresetevent", "rtleventsetevent", "rtleventwaitfor",
      "rttiarraysize", "rttirecordmopinittable", "rttirecordop", "rttirecordsize", "rttisizeandop",
      "runerror", "runtimeerrorexitcodes", "s_false", "s_ok", "safecallerrorproc", "safeloadlibrary",
      "sarint64", "sarlongint", "sarshortint", "sarsmallint", "scpansi", "scpconsoleinput",
      "scpconsoleoutput", "scpfilesystemsinglebyte", "seek", "seekeof", "seekeoln", "seg", "set8087cw",
      "setcodepage", "setdynlibsmanager", "seterrno", "setjmp", "setlength", "setmemorymanager",
      "setmultibyteconversioncodepage", "setmultibytefilesystemcodepage", "setmultibytertlfilesystemcodepage",
      "setmxcsr", "setnodynlibsmanager", "setnothreadmanager", "setresourcemanager", "setresourcestrings",
      "setssecsr", "setstring", "settextbuf", "settextcodepage", "settextlineending", "setthreaddebugname",
      "setthreadmanager", "setunicodestringmanager", "setunitresourcestrings", "setupcmdline",
      "setupentryinformation", "setupreadstrcommon", "setupwritestrcommon", "setvariantmanager",
      "setwidestringmanager", "sharedsuffix", "shortcomparetext", "signaltorunerror", "sin", "sizeof",
      "sizeofresource", "slice", "slinebreak", "softfloat_exception_flags", "softfloat_exception_mask",
      "softfloat_rounding_mode", "space", "split_block", "sptr", "sqr", "sqrt", "sseg", "stackbottom",
      "stackerror", "stacklength", "stacktop", "stderr", "stderrorhandle", "stdinputhandle", "stdout",
      "stdoutputhandle", "str", "str_real", "str_real_iso", "stringcodepage", "stringelementsize",
      "stringofchar", "stringrefcount", "stringtoppchar", "stringtounicodechar", "stringtowidechar", "strlen",
      "strpas", "succ", "suspendthread", "swap", "swapendian", "sysallocmem", "sysassert", "sysbacktracestr",
      "sysentry", "sysflushstdio", "sysfreemem", "sysfreemem_fixed", "sysfreemem_var", "sysfreememsize",
      "sysgetfpcheapstatus", "sysgetheapstatus", "sysgetmem", "sysgetmem_fixed", "sysgetmem_var",
      "sysinitexceptions", "sysinitexecpath", "sysinitfpu", "sysinitstdio", "sysmemsize", "sysosalloc",
      "sysosfree", "sysreallocmem", "sysresetfpu", "syssetctrlbreakhandler", "system_exit", "systryresizemem",
      "textrecbufsize", "textrecnamelength", "threadgetpriority", "threadid", "threadingalreadyused",
      "threadsetpriority", "threadswitch", "tkansichar", "tkansistring", "tkarray", "tkastring", "tkbool",
      "tkchar", "tkclass", "tkclassref", "tkdynarray", "tkenumeration", "tkfile", "tkfloat", "tkhelper",
      "tkint64", "tkinteger", "tkinterface", "tkinterfaceraw", "tklstring", "tkmethod", "tkobject",
      "tkpointer", "tkprocvar", "tkqword", "tkrecord", "tkset", "tkshortstring", "tksstring", "tkuchar",
      "tkunicodestring", "tkunknown", "tkustring", "tkvariant", "tkwchar", "tkwidechar", "tkwidestring",
      "tkwstring", "tlbscr", "tlbscrlf", "tlbslf", "tosinglebytefilesystemencodedfilename",
      "translateplaceholdercp", "true", "trunc", "truncate", "try_concat_free_chunk",
      "try_concat_free_chunk_forward", "try_finish_waitfixedlist", "try_finish_waitvarlist",
      "tryentercriticalsection", "typeinfo", "typeof", "ucs4decode", "ucs4encode",
      "ucs4stringtounicodestring", "ucs4stringtowidestring", "unaligned", "unassigned",
      "unicodecharlentostring", "unicodecharlentostrvar", "unicodechartostring", "unicodechartostrvar",
      "unicodestringerror", "unicodestringtoucs4string", "unicodetoutf8", "unimplementedunicodestring",
      "uniquestring", "unixgetmodulebyaddrhook", "unloadlibrary", "unlockresource", "unpack", "unusedhandle",
      "upcase", "updateresourcestringrefs", "utf8codepointlen", "utf8comparelocale", "utf8decode",
      "utf8encode", "utf8toansi", "utf8tostring", "utf8tounicode", "val", "val_real", "varaddrefproc",
      "varany", "vararray", "vararrayget", "vararrayput", "vararrayredim", "varboolean", "varbyref",
      "varbyte", "varcast", "varclearproc", "varcopyproc", "varcurrency", "vardate", "vardecimal",
      "vardispatch", "vardouble", "varempty", "varerror", "variant_addref", "variant_clear", "variant_init",
      "variantmanager", "varint64", "varinteger", "varlongword", "varnull", "varolestr", "varqword",
      "varrecord", "varshortint", "varsingle", "varsmallint", "varstrarg", "varstring", "vartolstrproc",
      "vartowstrproc", "vartypemask", "varuint64", "varunknown", "varustrarg", "varustring", "varvariant",
      "varword", "varword64", "vmtafterconstruction", "vmtautotable", "vmtbeforedestruction", "vmtclassname",
      "vmtdefaulthandler", "vmtdefaulthandlerstr", "vmtdestroy", "vmtdispatch", "vmtdispatchstr",
      "vmtdynamictable", "vmtequals", "vmtfieldtable", "vmtfreeinstance", "vmtgethashcode", "vmtinittable",
      "vmtinstancesize", "vmtintftable", "vmtmethodstart", "vmtmethodtable", "vmtmsgstrptr", "vmtnewinstance",
      "vmtparent", "vmtsafecallexception", "vmttostring", "vmttypeinfo", "vtansistring", "vtboolean",
      "vtchar", "vtclass", "vtcurrency", "vtextended", "vtint64", "vtinteger", "vtinterface", "vtobject",
      "vtpchar", "vtpointer", "vtpwidechar", "vtqword", "vtstring", "vtunicodestring", "vtvariant",
      "vtwidechar", "vtwidestring", "waitforthreadterminate", "waitfree_fixed", "waitfree_var",
      "widecharlentostring", "widecharlentostrvar", "widechartostring", "widechartostrvar",
      "widestringmanager", "widestringtoucs4string", "write", "write_str", "write_str_iso", "writebarrier",
      "writeerrorstostderr", "writeln", "writestr", "writestransi", "writestrshort", "writestrunicodeintern"
};
  // Each call returns the same set object.
  return names;
}

// The names SysUtils gives a program, lower case: types, routines, variables and constants. The
// unit uses SysUtils, and so do most programs that use the unit; the compiler's own names ("$...",
// "fpc_...") and a generic's parameter are left out.
inline const std::set<std::string>& PascalSysUtilsNames() {
  // Built once and lower case. It is checked for both the unit name and its class name "t" plus
  // the name: "exception" is listed, so a base "Exception" cannot stay as it is.
  static const std::set<std::string> names = {
      "abandonsignalhandler", "abort", "adddisk", "addterminateproc", "adjustlinebreaks",
      "ansicomparefilename", "ansicomparestr", "ansicomparetext", "ansidequotedstr", "ansiextractquotedstr",
      "ansilastchar", "ansilowercase", "ansilowercasefilename", "ansipos", "ansiquotedstr", "ansisamestr",
      "ansisametext", "ansistrcomp", "ansistricomp", "ansistrlastchar", "ansistrlcomp", "ansistrlicomp",
      "ansistrlower", "ansistrpos", "ansistrrscan", "ansistrscan", "ansistrupper", "ansiuppercase",
      "ansiuppercasefilename", "appendstr", "applicationname", "assignstr", "bcdtoint", "beep", "booltostr",
      "bytelength", "bytesof", "bytetocharindex", "bytetocharlen", "bytetype", "callterminateprocs",
      "changefileext", "charinset", "chartobytelen", "checkoserror", "codepagenametocodepage",
      "codepagetocodepagename", "comparemem", "comparememrange", "comparestr", "comparetext",
      "composedatetime", "concatpaths", "configextension", "cpuendian", "createdir", "createguid",
      "currencydecimals", "currencyformat", "currencystring", "currentyear", "currtostr", "currtostrf",
      "date", "datedelta", "dateseparator", "datetimetofiledate", "datetimetostr", "datetimetostring",
      "datetimetosystemtime", "datetimetotimestamp", "datetostr", "dayofweek", "decimalseparator",
      "decodedate", "decodedatefully", "decodetime", "defaultformatsettings", "deletefile", "directoryexists",
      "diskfree", "disksize", "disposestr", "dodirseparators", "drivedelim", "eabort", "eabstracterror",
      "eaccessviolation", "eargumentexception", "eargumentnilexception", "eargumentoutofrangeexception",
      "eassertionfailed", "ebuserror", "econtrolc", "econverterror", "edirectorynotfoundexception",
      "edivbyzero", "eencodingerror", "eexternal", "eexternalexception", "efilenotfoundexception",
      "eformaterror", "eheapexception", "eheapmemoryerror", "einouterror", "einterror", "eintfcasterror",
      "eintoverflow", "einvalidcast", "einvalidcontainer", "einvalidinsert", "einvalidop",
      "einvalidopexception", "einvalidpointer", "ematherror", "emptystr", "emptywidestr", "encodedate",
      "encodetime", "enoconstructexception", "enodynlibssupport", "enothreadsupport", "enotimplemented",
      "enotsupportedexception", "enowidestringsupport", "eobjectcheck", "eoserror", "eoutofmemory",
      "eoverflow", "epackageerror", "epathnotfoundexception", "epathtoolongexception", "eprivilege",
      "eprogrammernotfound", "epropreadonly", "epropwriteonly", "erangeerror", "esafecallexception",
      "esigquit", "estackoverflow", "etcustom", "etdebug", "eterror", "ethreaderror", "etinfo", "etwarning",
      "eunderflow", "evarianterror", "exceptaddr", "exceptclass", "exceptframecount", "exceptframes",
      "exception", "exceptionerrormessage", "exceptobject", "excludeleadingpathdelimiter",
      "excludetrailingbackslash", "excludetrailingpathdelimiter", "execinheritshandles", "executeprocess",
      "exesearch", "expandfilename", "expandfilenamecase", "expanduncfilename", "extractfiledir",
      "extractfiledrive", "extractfileext", "extractfilename", "extractfilepath", "extractrelativepath",
      "extractshortpathname", "ezerodivide", "faanyfile", "faarchive", "facompressed", "fadirectory",
      "faencrypted", "fahidden", "falseboolstrs", "fanormal", "fareadonly", "fasymlink", "fasysfile",
      "fatemporary", "favirtual", "favolumeid", "fdointerval", "feinvalidhandle", "ffcurrency", "ffexponent",
      "fffixed", "ffgeneral", "ffnumber", "fileage", "fileclose", "filecreate", "filedatetodatetime",
      "fileexists", "fileflush", "filegetattr", "filegetdate", "filegetsymlinktarget", "fileisreadonly",
      "fileopen", "fileread", "filesearch", "fileseek", "filesetattr", "filesetdate", "filetruncate",
      "filewrite", "findclose", "findcmdlineswitch", "findfirst", "findnext", "floattocurr",
      "floattodatetime", "floattodecimal", "floattostr", "floattostrf", "floattotext", "floattotextfmt",
      "fmopenread", "fmopenreadwrite", "fmopenwrite", "fmsharecompat", "fmsharedenynone", "fmsharedenyread",
      "fmsharedenywrite", "fmshareexclusive", "fmtstr", "forcedirectories", "format", "formatbuf",
      "formatcurr", "formatdatetime", "formatfloat", "formatsettings", "freeandnil", "freememandnil",
      "fsfrombeginning", "fsfromcurrent", "fsfromend", "fvcomp", "fvcurrency", "fvdouble", "fvextended",
      "fvreal", "fvsingle", "getappconfigdir", "getappconfigfile", "getcurrentdir", "getdirs",
      "getdriveidfromletter", "getenvironmentstring", "getenvironmentvariable", "getenvironmentvariablecount",
      "getfileasstring", "getfilecontents", "getfilehandle", "getlastoserror", "getlocaltime",
      "getlocaltimeoffset", "getmodulename", "gettempdir", "gettempfilename", "gettickcount",
      "gettickcount64", "getuserdir", "guid_null", "guidcase", "guidtostring", "hashname", "hexdisplayprefix",
      "hooksignal", "hoursperday", "ifthen", "incamonth", "includeleadingpathdelimiter",
      "includetrailingbackslash", "includetrailingpathdelimiter", "incmonth", "inquiresignal", "int128rec",
      "int64rec", "inttohex", "inttostr", "ireadwritesync", "isdelimiter", "isequalguid", "isleadchar",
      "isleapyear", "ispathdelimiter", "isvalidident", "julianepoch", "lastdelimiter", "leadbytes", "leftstr",
      "listseparator", "loadstr", "loinvariantlocale", "longdateformat", "longdaynames", "longmonthnames",
      "longrec", "longtimeformat", "louserlocale", "lowercase", "max_path", "maxcurrency", "maxdatetime",
      "mbleadbyte", "mbsinglebyte", "mbtrailbyte", "mincurrency", "mindatetime", "minsperday", "minsperhour",
      "mkambiguous", "mkexactmatch", "mknone", "mksinglematch", "monthdays", "msecsperday", "msecspersec",
      "msecstotimestamp", "negcurrformat", "newstr", "now", "nullstr", "onbeep", "oncreateguid",
      "ongetapplicationname", "ongettempdir", "ongettempfile", "ongetvendorname", "onshowexception",
      "outofmemoryerror", "owordrec", "pathdelim", "pathsep", "pbytearray", "pdaytable", "pfbcb4produced",
      "pfdelphi4produced", "pfdesignonly", "pfexemodule", "pfignoredupunits", "pflibrarymodule",
      "pfmoduletypemask", "pfneverbuild", "pfpackagemodule", "pfproducermask", "pfproducerundefined",
      "pfrunonly", "pfv3produced", "pstring", "psyscharset", "pwordarray", "quotedstr", "raiselastoserror",
      "removedir", "renamefile", "replacedate", "replacetime", "rfignorecase", "rfreplaceall", "rightstr",
      "rtl_sigbus", "rtl_sigdefault", "rtl_sigfpe", "rtl_sigill", "rtl_sigint", "rtl_siglast", "rtl_sigquit",
      "rtl_sigsegv", "safeloadlibrary", "samefilename", "samestr", "sametext", "seansi", "seascii",
      "sebigendianunicode", "secsperday", "secsperhour", "secspermin", "setcurrentdir", "setdirseparators",
      "seunicode", "seutf7", "seutf8", "sfoimplicitcurrentdir", "sfostripquotes", "shortdateformat",
      "shortdaynames", "shortmonthnames", "shorttimeformat", "showexception", "sleep", "sscanf", "sshooked",
      "ssnothooked", "ssoverridden", "stralloc", "strbufsize", "strbytetype", "strcat", "strcharlength",
      "strcomp", "strcopy", "strdispose", "strecopy", "strend", "strfmt", "stricomp", "stringof",
      "stringreplace", "stringtoguid", "strlcat", "strlcomp", "strlcopy", "strlen", "strlfmt", "strlicomp",
      "strlower", "strmove", "strnew", "strnextchar", "strpas", "strpcopy", "strplcopy", "strpos", "strrscan",
      "strscan", "strtobool", "strtobooldef", "strtocurr", "strtocurrdef", "strtodate", "strtodatedef",
      "strtodatetime", "strtodatetimedef", "strtodword", "strtodworddef", "strtofloat", "strtofloatdef",
      "strtoint", "strtoint64", "strtoint64def", "strtointdef", "strtoqword", "strtoqworddef", "strtotime",
      "strtotimedef", "strtouint", "strtouint64", "strtouint64def", "strtouintdef", "strupper", "supports",
      "switchchars", "sysconfigdir", "syserrormessage", "syslocale", "systemtimetodatetime",
      "tansistringbuilder", "tarray", "tbeephandler", "tbigendianunicodeencoding", "tbooleanhelper",
      "tbytearray", "tbytebitindex", "tbyteboolhelper", "tbytehelper", "tbytes", "tcardinalbitindex",
      "tcardinalhelper", "tchararray", "tcompareoption", "tcompareoptions", "tcreateguidfunc", "tdaytable",
      "tdoublehelper", "tencoding", "tendian", "teventtype", "teventtypes", "texecuteflags",
      "textendedhelper", "texttofloat", "tfilename", "tfilenamecasematch", "tfilerec", "tfilesearchoption",
      "tfilesearchoptions", "tfloatformat", "tfloatrec", "tfloatvalue", "tformatdatetimeoption",
      "tformatdatetimeoptions", "tformatsettings", "tgetappnameevent", "tgettempdirevent",
      "tgettempfileevent", "tgetvendornameevent", "tguidhelper", "thandle", "thousandseparator", "time",
      "timeamstring", "timepmstring", "timeseparator", "timestamptodatetime", "timestamptomsecs", "timetostr",
      "tint64bitindex", "tint64helper", "tintegerbitindex", "tintegerhelper", "tintegerset", "tlocaleoptions",
      "tlongboolhelper", "tlongintbitindex", "tmbcsbytetype", "tmbcsencoding", "tmonthnamearray",
      "tmrewexception", "tmultireadexclusivewritesynchronizer", "tnativeintbitindex", "tnativeinthelper",
      "tnativeuintbitindex", "tnativeuinthelper", "tprocedure", "tqwordbitindex", "tqwordhelper",
      "trawbytesearchrec", "trawbytesymlinkrec", "treplaceflags", "trim", "trimleft", "trimright",
      "trueboolstrs", "tryencodedate", "tryencodetime", "tryfloattocurr", "trystringtoguid", "trystrtobool",
      "trystrtocurr", "trystrtodate", "trystrtodatetime", "trystrtodword", "trystrtofloat", "trystrtoint",
      "trystrtoint64", "trystrtoqword", "trystrtotime", "trystrtouint", "trystrtouint64", "tsearchrec",
      "tshortintbitindex", "tshortinthelper", "tsignalstate", "tsimplerwsync", "tsinglehelper",
      "tsmallintbitindex", "tsmallinthelper", "tstringarray", "tstringbuilder", "tstringhelper",
      "tstringsplitoptions", "tsymlinkrec", "tsyscharset", "tsyslocale", "tsystemtime", "tterminateproc",
      "ttextrec", "ttimestamp", "tunicodechararray", "tunicodeencoding", "tunicodesearchrec",
      "tunicodestringbuilder", "tunicodesymlinkrec", "tuseboolstrs", "tutf7encoding", "tutf8encoding",
      "tweeknamearray", "twodigityearcenturywindow", "twordarray", "twordbitindex", "twordboolhelper",
      "twordhelper", "ufimplicitunit", "ufmainunit", "uforgweakunit", "ufpackageunit", "ufweakpackageunit",
      "ufweakunit", "uinttostr", "unhooksignal", "unicodecomparestr", "unicodecomparetext", "unicodefmtstr",
      "unicodeformat", "unicodeformatbuf", "unicodelowercase", "unicodesamestr", "unicodesametext",
      "unicodestringreplace", "unicodeuppercase", "unixdatedelta", "unixepoch", "uppercase", "vendorname",
      "widebytesof", "widecomparestr", "widecomparetext", "widefmtstr", "wideformat", "wideformatbuf",
      "widelowercase", "widesamestr", "widesametext", "widestralloc", "widestringof", "widestringreplace",
      "wideuppercase", "wordrec", "wraptext"};
  // Each call returns the same set object.
  return names;
}

// The Object Pascal unit of a grammar: the identifier spelling of its base, "_" appended while
// it is a keyword, one of the unit's own names, a runtime unit's name or another name of the
// runtime, or while it or its class T<name> is a type or name of the runtime or of SysUtils: a
// program that uses the unit would find the unit or the class where it means the runtime's, and
// the class's actions would find its entry where they mean the SysUtils routine.
inline std::string PascalUnitName(const std::string& base) {
  // The spelling is cut to 200 bytes before PascalIdentifier, which cuts again after a possible
  // "L" prefix. An empty base spells "", so the name starts as "L".
  std::string name = PascalIdentifier(IdentifierSpelling(base).substr(0, 200));
  // hides makes seven lookups on the lowered name. It checks the name itself in the runtime units,
  // runtime names, runtime types and SysUtils names, and checks "t" plus the name in the runtime
  // types, runtime names and SysUtils names.
  const auto hides = [](const std::string& key) {
    // Example: "text" is a runtime type, so the base "Text" becomes "Text_". "Date" is listed in
    // SysUtils, and "tdate" is a runtime type, so "Date" becomes "Date_" too.
    return PascalRuntimeUnits().count(key) || PascalRuntimeNames().count(key) || PascalRuntimeTypes().count(key) ||
           PascalRuntimeTypes().count("t" + key) || PascalRuntimeNames().count("t" + key) ||
           PascalSysUtilsNames().count(key) || PascalSysUtilsNames().count("t" + key);
  };
  while (hides(spelling::Lower(name))) name = PascalIdentifier(name + "_");
  // Each retry passes through PascalIdentifier again, so an added "_" is also checked against the
  // keywords and the length cut. The base "Math" passes the keyword set unchanged, then hits the
  // runtime unit "math", and comes back as "Math_" with its case kept.
  return name;
}

// The stem of a Java parser's class names and file: the identifier spelling of the base, "L"
// before a leading digit. A public class stands in the file of its own name, and the stem only
// ever begins a longer name ("Parser", "Acts" follow), so a keyword needs no suffix.
inline std::string JavaClassStem(const std::string& base) {
  // Only IdentifierSpelling is applied, with no keyword check and no case change: "1st" gives
  // "L1st" and "a-b" gives "a_dash_b".
  std::string name = IdentifierSpelling(base);
  // An empty base spells "", and the stem becomes "L", so any class name built from it still
  // starts with a letter.
  if (name.empty()) name = "L";
  // The 200-byte cut comes last, after the "L" of a leading digit. The stem can still begin with
  // "_" when the base starts with a byte whose word does: "-x" gives "_dash_x".
  return name.substr(0, 200);
}

}  // namespace mv
