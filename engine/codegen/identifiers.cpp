/*
 * Turns grammar names into identifiers for parsers written in C++, Visual Basic, Fortran and Java.
 * A name is first spelled as text, either from raw bytes or by walking its chain of character
 * records through a table of per-code pieces. A language-specific function then fixes its first
 * character and appends "_" for as long as it matches a reserved word or one of the generated
 * parser's own names. Each reserved list is a function-local static NameSet, built on first use.
 * NameSet is an open-addressing hash set that keeps every name's bytes in one shared buffer and
 * finds them by linear probing over a power-of-two slot table.
 */
#include "codegen/identifiers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "codegen/codegen.h"
#include "output/output.h"
#include "store/grammar_store.h"
#include "store/record_memory.h"

namespace mv {

// Each byte outside ASCII letters, digits and "_" becomes one "_", so a two-byte UTF-8 character
// gives "__". For example, "a-b" becomes "a_b".
std::string IdentifierFromBytes(const std::string& text) {
  std::string out;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    out += keep ? ch : '_';
  }
  // An identifier may not be empty or start with a digit, so "L" is prefixed: "" becomes "L" and
  // "3d" becomes "L3d".
  if (out.empty() || (out[0] >= '0' && out[0] <= '9')) out.insert(0, "L");
  return out;
}

// The parser's own names are listed so that a procedure named after a nonterminal cannot collide
// with a variable or helper the generated code already declares.
const NameSet& CppReservedNames() {
  // Built at its first use in a run: a table of slots over one buffer, not a tree of strings.
  static const NameSet names = NameSet::Of({
      "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
      "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval",
      "constexpr", "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype",
      "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
      "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
      "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
      "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
      "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
      "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
      "wchar_t", "while", "xor", "xor_eq", "NULL", "main",
      // the parser's own names
      "next", "errh", "parse", "src", "indSrc", "lenSrc", "ll1", "ll0", "bad", "errMsg", "fin", "lowCase",
      "thisNode", "thisIndex", "parentIndex", "parentNode", "sourceStr", "errorMsg", "append",
      "nestingDepth", "maxNestingDepth", "passStart", "lineNum", "leftContext", "rightContext", "i", "a",
      "buf20", "numErr", "gramSymb", "expectedSet", "used", "room", "count", "text", "L", "state", "jumpAt",
      "idle", "newNode", "newLeaf", "completeNode",
      // what <string.h> and <stdio.h> declare at file scope (functions, types and macros,
      // with the extensions g++ enables), since a procedure of the same name does not compile
      "memcpy", "memmove", "memccpy", "memset", "memcmp", "memchr", "memrchr", "rawmemchr", "mempcpy",
      "memmem", "memfrob", "strcpy", "strncpy", "strcat", "strncat", "strcmp", "strncmp", "strcoll",
      "strxfrm", "strcoll_l", "strxfrm_l", "strdup", "strndup", "strchr", "strrchr", "strchrnul", "strcspn",
      "strspn", "strpbrk", "strstr", "strcasestr", "strtok", "strtok_r", "strlen", "strnlen", "strerror",
      "strerror_r", "strerror_l", "strerrordesc_np", "strerrorname_np", "strsignal", "sigabbrev_np",
      "sigdescr_np", "stpcpy", "stpncpy", "strcasecmp", "strncasecmp", "strcasecmp_l", "strncasecmp_l",
      "strsep", "strverscmp", "strfry", "strlcpy", "strlcat", "basename", "bcopy", "bzero", "bcmp",
      "explicit_bzero", "index", "rindex", "ffs", "ffsl", "ffsll", "remove", "rename", "renameat",
      "renameat2", "tmpfile", "tmpfile64", "tmpnam", "tmpnam_r", "tempnam", "fclose", "fcloseall", "fflush",
      "fflush_unlocked", "fopen", "fopen64", "freopen", "freopen64", "fdopen", "fopencookie", "fmemopen",
      "open_memstream", "setbuf", "setvbuf", "setbuffer", "setlinebuf", "fprintf", "printf", "sprintf",
      "vfprintf", "vprintf", "vsprintf", "snprintf", "vsnprintf", "vasprintf", "asprintf", "vdprintf",
      "dprintf", "obstack_printf", "obstack_vprintf", "fscanf", "scanf", "sscanf", "vfscanf", "vscanf",
      "vsscanf", "fgetc", "getc", "getchar", "getc_unlocked", "getchar_unlocked", "fgetc_unlocked", "fputc",
      "putc", "putchar", "fputc_unlocked", "putc_unlocked", "putchar_unlocked", "getw", "putw", "fgets",
      "fgets_unlocked", "gets", "getdelim", "getline", "fputs", "fputs_unlocked", "puts", "ungetc", "fread",
      "fwrite", "fread_unlocked", "fwrite_unlocked", "fseek", "ftell", "rewind", "fseeko", "ftello",
      "fseeko64", "ftello64", "fgetpos", "fsetpos", "fgetpos64", "fsetpos64", "clearerr", "feof", "ferror",
      "clearerr_unlocked", "feof_unlocked", "ferror_unlocked", "perror", "fileno", "fileno_unlocked", "popen",
      "pclose", "ctermid", "cuserid", "flockfile", "ftrylockfile", "funlockfile", "size_t", "fpos_t",
      "fpos64_t", "off_t", "off64_t", "ssize_t", "va_list", "locale_t", "cookie_io_functions_t",
      "cookie_read_function_t", "cookie_write_function_t", "cookie_seek_function_t",
      "cookie_close_function_t", "FILE", "stdin", "stdout", "stderr", "EOF", "BUFSIZ", "FILENAME_MAX",
      "FOPEN_MAX", "L_tmpnam", "L_ctermid", "L_cuserid", "TMP_MAX", "P_tmpdir", "SEEK_SET", "SEEK_CUR",
      "SEEK_END", "SEEK_DATA", "SEEK_HOLE", "RENAME_NOREPLACE", "RENAME_EXCHANGE", "RENAME_WHITEOUT",
      "_IOFBF", "_IOLBF", "_IONBF"});
  // The static lives until the program ends, so the returned reference stays valid for every later
  // caller.
  return names;
}

// An empty name becomes "G". Underscores are then added until the name is free, so "int" becomes
// "int_". The loop ends because the set is finite.
std::string CppIdentifier(std::string name) {
  if (name.empty()) name = "G";
  while (CppReservedNames().count(name)) name += "_";
  return name;
}

// The keyword check runs first, and the namespace check runs on its result, so "std" becomes
// "std_".
std::string CppFileScopeIdentifier(std::string name) {
  name = CppIdentifier(std::move(name));
  while (std::ranges::find(CppPredeclaredNamespaces, name) != std::end(CppPredeclaredNamespaces)) name += "_";
  return name;
}

// Only the first two characters decide. "__x" and "_Ab" match, while "_a", "_" and "a__" do not.
// The size test guards both index reads.
bool CppImplementationName(std::string_view name) {
  return name.size() >= 2 && name[0] == '_' && (name[1] == '_' || (name[1] >= 'A' && name[1] <= 'Z'));
}

// The test is made on the text the user wrote, not on the spelling. A user name "__x" therefore
// gets "L" before its spelling, while a prefix produced only by spelling signs is left alone.
std::string CppGrammarIdentifier(std::string spelled, std::string_view written, bool fileScope) {
  if (CppImplementationName(written)) spelled.insert(0, "L");
  return fileScope ? CppFileScopeIdentifier(std::move(spelled)) : CppIdentifier(std::move(spelled));
}

// Matching is case-insensitive through a lower-cased key. The returned name keeps its own case,
// and "_" is added to the name and the key together so they stay in step.
std::string VbIdentifier(std::string name) {
  static const NameSet reserved = NameSet::Of({
      "and", "as", "boolean", "byref", "byte", "byval", "call", "case", "const", "currency", "date",
      "declare", "dim", "do", "double", "each", "else", "elseif", "end", "enum", "eqv", "erase", "error",
      "event", "exit", "false", "for", "friend", "function", "get", "global", "gosub", "goto", "if", "imp",
      "implements", "in", "integer", "is", "let", "like", "long", "loop", "lset", "me", "mod", "new", "next",
      "not", "nothing", "object", "on", "option", "optional", "or", "paramarray", "preserve", "private",
      "property", "public", "raiseevent", "redim", "rem", "resume", "return", "rset", "select", "set",
      "single", "static", "step", "stop", "string", "sub", "then", "to", "true", "type", "typeof", "until",
      "variant", "wend", "while", "with", "withevents", "xor",
      // functions the module calls
      "asc", "chr", "lcase", "len", "mid", "str", "vbnewline",
      // the module's own names and the hooks it calls
      "ll1", "ll0", "bad", "errmsg", "src", "indsrc", "lensrc", "fin", "lowcase", "scan", "errh", "sourcestr",
      "errormsg", "parentindex", "parentnode", "thisnode", "thisindex", "newnode", "newleaf", "completenode",
      "errnum", "expectedset", "explicit", "gramsymb", "l", "left", "leftcontext", "linenum",
      "maxnestingdepth", "nestingdepth", "passstart", "rightcontext", "i", "state", "jumpat", "idle"});
  // Only ASCII A–Z is folded, so the result does not depend on the locale.
  auto lower = [](std::string text) {
    for (auto& ch : text)
      if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    return text;
  };
  // A name must begin with an ASCII letter, so "_x" becomes "L_x" and "9" becomes "L9".
  if (name.empty() || !((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    name.insert(0, "L");
  std::string key = lower(name);
  // The nonterminal procedures are s_1, s_2, ...
  bool procedure = key.size() > 2 && key.compare(0, 2, "s_") == 0 &&
                   key.find_first_not_of("0123456789", 2) == std::string::npos;
  // A name shaped like a generated procedure, such as "S_12", gets one "_" even if it is not
  // reserved, giving "S_12_". After that only reserved words extend it further.
  while (reserved.count(key) || procedure) {
    name += "_";
    key += "_";
    procedure = false;
  }
  return name;
}

// Some names occur twice in this list. NameSet::Of inserts them one at a time, and insert drops a
// repeat, so each name is held once.
const NameSet& FortranReservedNames() {
  static const NameSet names = NameSet::Of({
      // the parser's own names
      "src", "ll0", "ll1", "indsrc", "lensrc", "err", "lowcase", "next", "errh", "nestingdepth",
      "maxnestingdepth", "found", "foundlen", "linenum", "leftcontext", "rightcontext", "i", "errnum",
      "gramsymb", "expectedset", "passstart", "state", "startstate", "jumpat", "idle", "ind", "save", "advance",
      // the statements and words the parser is written in
      "call", "case", "character", "contains", "default", "do", "else", "end", "false", "if", "integer",
      "parameter", "recursive", "return", "select", "subroutine", "then", "true", "write", "continue",
      "data", "eq", "ge", "goto", "gt", "le", "lt", "ne", "cycle",
      // the Fortran 77 parser's return stack and its routines
      "tb_call", "tb_depth", "tb_entry", "tb_lnkrc", "tb_loc", "tb_maxd", "tb_nfret", "tb_nqurc", "tb_rctop",
      "tb_retur", "tb_trali", "ivloff", "ivlr", "vlon", "vlspop", "vlspsh", "vlw",
      // the intrinsic procedures of the standard and the runtime's extensions (a parser named
      // like one of these would be the runtime's routine to its caller: "system" runs a shell
      // command, "unlink" deletes a file), with their specific names
      "abort", "abs", "access", "achar", "acos", "acosd", "acosh", "adjustl", "adjustr", "aimag", "aint",
      "alarm", "all", "allocated", "and", "anint", "any", "asin", "asind", "asinh", "associated", "atan",
      "atand", "atan2", "atan2d", "atanh", "atomic_add", "atomic_and", "atomic_cas", "atomic_define",
      "atomic_fetch_add", "atomic_fetch_and", "atomic_fetch_or", "atomic_fetch_xor", "atomic_or",
      "atomic_ref", "atomic_xor", "backtrace", "besj0", "besj1", "besjn", "besy0", "besy1", "besyn",
      "bessel_j0", "bessel_j1", "bessel_jn", "bessel_y0", "bessel_y1", "bessel_yn", "bge", "bgt",
      "bit_size", "ble", "blt", "btest", "c_associated", "c_f_pointer", "c_f_procpointer", "c_funloc",
      "c_loc", "c_sizeof", "ceiling", "char", "chdir", "chmod", "cmplx", "co_broadcast", "co_max", "co_min",
      "co_reduce", "co_sum", "command_argument_count", "compiler_options", "compiler_version", "complex",
      "conjg", "cos", "cosd", "cosh", "cotan", "cotand", "count", "cpu_time", "cshift", "ctime",
      "date_and_time", "dble", "dcmplx", "dfloat", "digits", "dim", "dot_product", "dprod", "dreal",
      "dshiftl", "dshiftr", "dtime", "eoshift", "epsilon", "erf", "erfc", "erfc_scaled", "etime",
      "event_query", "execute_command_line", "exit", "exp", "exponent", "extends_type_of", "fdate", "fget",
      "fgetc", "findloc", "float", "floor", "flush", "fnum", "fput", "fputc", "fraction", "free", "fseek",
      "fstat", "ftell", "gamma", "gerror", "getarg", "get_command", "get_command_argument", "getcwd",
      "getenv", "get_environment_variable", "getgid", "getlog", "getpid", "getuid", "gmtime", "hostnm",
      "huge", "hypot", "iachar", "iall", "iand", "iany", "iargc", "ibclr", "ibits", "ibset", "ichar",
      "idate", "ieor", "ierrno", "image_index", "index", "int", "int2", "int8", "ior", "iparity", "irand",
      "is_contiguous", "is_iostat_end", "is_iostat_eor", "isatty", "ishft", "ishftc", "isnan", "itime",
      "kill", "kind", "lbound", "lcobound", "leadz", "len", "len_trim", "lge", "lgt", "link", "lle", "llt",
      "lnblnk", "loc", "log", "log10", "log_gamma", "logical", "long", "lshift", "lstat", "ltime", "malloc",
      "maskl", "maskr", "matmul", "max", "maxexponent", "maxloc", "maxval", "mclock", "mclock8", "merge",
      "merge_bits", "min", "minexponent", "minloc", "minval", "mod", "modulo", "move_alloc", "mvbits",
      "nearest", "new_line", "nint", "norm2", "not", "null", "num_images", "or", "pack", "parity", "perror",
      "popcnt", "poppar", "precision", "present", "product", "radix", "ran", "rand", "random_init",
      "random_number", "random_seed", "range", "rank", "real", "rename", "repeat", "reshape", "rrspacing",
      "rshift", "same_type_as", "scale", "scan", "secnds", "second", "selected_char_kind",
      "selected_int_kind", "selected_real_kind", "set_exponent", "shape", "shifta", "shiftl", "shiftr",
      "short", "sign", "signal", "sin", "sind", "sinh", "size", "sizeof", "sleep", "spacing", "spread",
      "sqrt", "srand", "stat", "storage_size", "sum", "symlnk", "system", "system_clock", "tan", "tand",
      "tanh", "this_image", "time", "time8", "tiny", "trailz", "transfer", "transpose", "trim", "ttynam",
      "ubound", "ucobound", "umask", "unlink", "unpack", "verify", "xor", "zabs", "zcos", "zexp", "zlog",
      "zsin", "zsqrt", "alog", "alog10", "amax0", "amax1", "amin0", "amin1", "amod", "babs", "bbclr",
      "bbits", "bbset", "bbtest", "bktest", "cabs", "ccos", "cdabs", "cdcos", "cdexp", "cdlog", "cdsin",
      "cdsqrt", "cexp", "clog", "csin", "csqrt", "dabs", "dacos", "dacosd", "dacosh", "dasin", "dasind",
      "dasinh", "datan", "datand", "datan2", "datan2d", "datanh", "dbesj0", "dbesj1", "dbesjn", "dbesy0",
      "dbesy1", "dbesyn", "dconjg", "dcos", "dcosd", "dcosh", "dcotan", "dcotand", "ddim", "derf", "derfc",
      "dexp", "dgamma", "dimag", "dint", "dlgama", "dlog", "dlog10", "dmax1", "dmin1", "dmod", "dnint",
      "dsign", "dsin", "dsind", "dsinh", "dsqrt", "dtan", "dtand", "dtanh", "fpabsl", "iabs", "idim",
      "idint", "idnint", "ifix", "isign", "lgamma", "max0", "max1", "min0", "min1", "sngl", "algama",
      "cotan", "imag", "imagpart", "realpart", "iiabs", "jiabs", "kiabs", "iishft", "jishft", "kishft",
      "getcwd", "fdate", "dfloti", "dflotj", "dflotk", "floati", "floatj", "floatk", "iidint", "jidint",
      "kidint", "iifix", "jifix", "kifix", "inot", "jnot", "knot", "iand", "iieor", "jieor", "kieor",
      "iior", "jior", "kior", "isnan", "cpu_time"});
  return names;
}

std::string FortranIdentifier(const std::string& name) {
  // The limit of 63 matches the maximum length of a Fortran name. The reserved list is lower case,
  // as the header's case-blind comparison needs.
  return spelling::SuffixedIdentifier(name, FortranReservedNames(), true, 63);
}

// Unlike VbIdentifier, this comparison is case-sensitive, because Java names are case-sensitive.
std::string JavaIdentifier(std::string spelled) {
  // Asked once for each nonterminal: a table of slots, not a tree of strings.
  static const NameSet taken = NameSet::Of({
      "abstract", "assert", "boolean",    "break",     "byte",       "case",      "catch",
      "char",     "class",  "const",      "continue",  "default",    "do",        "double",
      "else",     "enum",   "extends",    "final",     "finally",    "float",     "for",
      "goto",     "if",     "implements", "import",    "instanceof", "int",       "interface",
      "long",     "native", "new",        "package",   "private",    "protected", "public",
      "return",   "short",  "static",     "strictfp",  "super",      "switch",    "synchronized",
      "this",     "throw",  "throws",     "transient", "try",        "void",      "volatile",
      "while",    "true",   "false",      "null",      "var",        "record",    "yield",
      "_",        "parse",  "next",       "preparse",  "postparse",  "getClass",  "hashCode",
      "toString", "equals", "notify",     "notifyAll", "wait",       "clone",     "finalize",
      // the names the class, its exception and its parse thread are written with
      "Error", "InterruptedException", "RuntimeException", "StackOverflowError", "String", "StringBuffer",
      "Thread", "Throwable", "append", "bad", "charAt", "completeNode", "currentThread", "e", "expectedSet",
      "failure", "fin", "found", "getErrorNumber", "getExpectedSet", "getGrammarSymbol", "getLineNumber",
      "getMessage", "getShowErrorMessage", "getSourceIndex", "gramSymb", "i", "indSrc", "interrupt",
      "interrupted", "isAlive", "join", "leftContext", "lenSrc", "length", "lineNum", "lineNumber", "ll0",
      "ll1", "loop", "lowCase", "maxNestingDepth", "message", "nestingDepth", "newLeaf", "newNode", "numErr",
      "parentIndex", "parentNode", "parser", "passStart", "rightContext", "serialVersionUID", "showError",
      "sourceIndex", "sourceStr", "src", "start", "substring", "thisIndex", "thisNode", "valueOf", "state",
      "jumpAt", "idle", "java", "util", "concurrent", "ExecutorService", "Executors", "ExecutionException",
      "Future", "Runnable", "newSingleThreadExecutor", "task", "setDaemon", "submit", "get", "run", "done",
      "getCause", "parseThread", "parseRunner"});
  // The leading-digit check comes before the empty check. Both cases end with an "L" at the front:
  // "7" becomes "L7" and "" becomes "L".
  if (!spelled.empty() && spelled[0] >= '0' && spelled[0] <= '9') spelled.insert(0, "L");
  if (spelled.empty()) spelled = "L";
  while (taken.count(spelled)) spelled += "_";
  return spelled;
}

namespace {
// What one code of a name becomes in an identifier: itself, a word or its number.
struct CodePiece {
  // The piece's bytes, without a terminating NUL. Only the first Size bytes count.
  char Text[15];
  // The piece's length. The largest numbered form, "_255_", takes 5 bytes.
  uint8_t Size;
};

// Every code's piece as IdentifierSpelling spells it, set down once with no allocation: a name
// is then read and spelt in one pass over its records.
const std::array<CodePiece, 256>& CodePieces() {
  // Built once, by a lambda run at the static's first initialisation.
  static const std::array<CodePiece, 256> pieces = [] {
    std::array<CodePiece, 256> table{};
    for (int c = 0; c < 256; ++c) {
      CodePiece& piece = table[size_t(c)];
      char* end = piece.Text;
      // A word from spelling::Word takes precedence. Otherwise control and non-ASCII codes become
      // "_<decimal>_", so code 10 gives "_10_" and code 200 gives "_200_". Printable ASCII stays
      // itself.
      if (const char* word = spelling::Word(static_cast<unsigned char>(c))) {
        end = std::copy(word, word + std::strlen(word), end);
      } else if (c < 32 || c >= 127) {
        *end++ = '_';
        // to_chars writes the decimal into the space left in Text and returns the end it reached.
        end = std::to_chars(end, piece.Text + sizeof piece.Text, c).ptr;
        *end++ = '_';
      } else {
        *end++ = char(c);
      }
      piece.Size = uint8_t(end - piece.Text);
    }
    return table;
  }();
  return pieces;
}
}  // namespace

// Walks the name's chain of records in NameCharPool from `first`, following CharNext links. It
// stops after `last`, at a link below 1, or after StepLimit steps. It returns "" when `first` is
// below 1.
std::string CodeGen::IdentifierText(int32_t first, int32_t last) const {
  std::string name;
  if (first < 1) return name;
  // The pieces are gathered on the stack and go into the name a run at a time. The walk stops
  // where GrammarStore::NameText's does.
  const std::array<CodePiece, 256>& pieces = CodePieces();
  const RecordMemory& mem = Eng.mem;
  // Bounding the walk by the pool's step limit ends it even on a chain that loops or runs long.
  const int64_t limit = mem.StepLimit(NameCharPool);
  char run[256];
  size_t n = 0;
  int64_t codes = 0;
  for (int32_t c = first; c >= 1 && codes < limit; ++codes) {
    const int64_t word = mem.RecordWord(NameCharPool, c);
    // Only the low byte of the code field picks the piece.
    const unsigned char code = static_cast<unsigned char>(mem.FieldAt(NameCharPool, word, CharCode) & 0xFF);
    // Only the first code is tested, and the test is on its raw code. A leading digit gets "L",
    // while a leading sign spelled as a word gets nothing.
    if (codes == 0 && code >= '0' && code <= '9') run[n++] = 'L';
    // A full 15-byte Text must fit after n. With the 256-byte buffer, the run is flushed once n
    // passes 241: at n=242, 242+15=257.
    if (n + sizeof pieces[0].Text > sizeof run) {
      name.append(run, n);
      n = 0;
    }
    const CodePiece& piece = pieces[code];
    // All 15 bytes are copied at a fixed size, but n moves only by Size. The surplus bytes are
    // overwritten by the next piece or never appended.
    std::memcpy(run + n, piece.Text, sizeof piece.Text);
    n += piece.Size;
    // `last` is included before the walk stops.
    if (c == last) break;
    c = mem.FieldAt(NameCharPool, word, CharNext);
  }
  // Appends whatever is left in the buffer after the final flush.
  name.append(run, n);
  return name;
}

// Nothing is written for an empty name, for example when `first` is below 1.
void CodeGen::NameToIdentifier(int32_t first, int32_t last) {
  std::string text = IdentifierText(first, last);
  if (!text.empty()) Eng.out.WriteText(text);
}

namespace {
// Procedure names run to twenty bytes and more: they are taken eight at a time (the last eight
// once more, overlapping), a short one byte by byte. The bytes of the product are turned
// round: only its top bits depend on every byte, and the low bits pick the slot.
uint64_t NameHash(std::string_view name) {
  constexpr uint64_t Mul = 0x9E3779B97F4A7C15u;
  const char* p = name.data();
  size_t n = name.size();
  // Seeding with the length gives different hashes to inputs whose bytes mix to the same value but
  // whose lengths differ.
  uint64_t hash = uint64_t(n) * Mul;
  // For n≥8, whole words are taken while p < last, then the final 8 bytes once more. At n=20,
  // words at 0 and 8 are hashed, then bytes 12–19, so bytes 12–15 count twice. At n=8 the loop is
  // skipped and the single word at 0 is used once.
  if (n >= 8) {
    const char* const last = p + n - 8;
    for (; p < last; p += 8) {
      uint64_t word;
      // memcpy reads the eight bytes without any alignment requirement. The word's value follows
      // the machine's byte order, which stays the same within one run.
      std::memcpy(&word, p, 8);
      hash = (hash ^ word) * Mul;
    }
    uint64_t word;
    std::memcpy(&word, last, 8);
    hash = (hash ^ word) * Mul;
  } else {
    // Names shorter than eight bytes are mixed one unsigned byte at a time.
    for (; n > 0; --n, ++p) hash = (hash ^ static_cast<unsigned char>(*p)) * Mul;
  }
  // The byte swap moves the well-mixed high bits down to where the slot mask reads them.
  return __builtin_bswap64(hash);
}
}  // namespace

// The set is sized for the whole list up front, so building it never grows the table. Repeated
// names are skipped by insert.
NameSet NameSet::Of(std::initializer_list<std::string_view> names) {
  NameSet set(names.size());
  for (std::string_view name : names) set.insert(name);
  return set;
}

// The slot count is a power of two of at least 16 and at least twice `expected`. An `expected` of
// 100 gives 256 slots. Ends reserves one extra entry for its leading 0.
NameSet::NameSet(size_t expected) {
  // At most half the slots are taken.
  size_t slots = 16;
  while (slots < 2 * expected) slots *= 2;
  Slots.assign(slots, 0);
  Ends.reserve(expected + 1);
  Hashes.reserve(expected);
}

// The bytes, ends and hashes are copied as they are. The slot table comes fresh from the delegated
// constructor, sized for the larger of the two counts, and PlaceAll refills it from the kept
// hashes.
NameSet::NameSet(const NameSet& from, size_t expected) : NameSet(std::max(expected, from.size())) {
  Bytes = from.Bytes;
  Ends = from.Ends;
  Hashes = from.Hashes;
  PlaceAll();
}

// This expects every slot to be zero. Name k is stored as k+1, so 0 can mean empty. Each name goes
// into the first free slot at or after its hash under the mask, wrapping around.
void NameSet::PlaceAll() {
  const size_t mask = Slots.size() - 1;
  for (uint32_t k = 0; k < Hashes.size(); ++k) {
    size_t to = size_t(Hashes[k]) & mask;
    while (Slots[to] != 0) to = (to + 1) & mask;
    Slots[to] = k + 1;
  }
}

// Probing ends because the table is never more than half full, so an empty slot is always reached.
// Hashes are compared before bytes, which skips most byte comparisons.
size_t NameSet::SlotOf(std::string_view name, uint64_t hash) const {
  const size_t mask = Slots.size() - 1;
  for (size_t at = size_t(hash) & mask;; at = (at + 1) & mask) {
    const uint32_t k = Slots[at];
    if (k == 0 || (Hashes[k - 1] == hash && NameAt(k - 1) == name)) return at;
  }
}

size_t NameSet::count(std::string_view name) const {
  // The result is 1 when the probe stops on a taken slot, and 0 when it stops on an empty one.
  return Slots[SlotOf(name, NameHash(name))] != 0 ? 1 : 0;
}

// Growth is checked only after the lookup, so a name already present costs no growth.
bool NameSet::insert(std::string_view name) {
  const uint64_t hash = NameHash(name);
  size_t at = SlotOf(name, hash);
  if (Slots[at] != 0) return false;
  // The table doubles when the new count would pass half the slots. With 16 slots holding 8 names,
  // the 9th gives 2*9=18 > 16, so the table goes to 32.
  if (2 * (Hashes.size() + 1) > Slots.size()) {
    // Twice the slots, every name placed again by its kept hash.
    Slots.assign(Slots.size() * 2, 0);
    PlaceAll();
    // The mask has changed, so the empty slot for this name has to be found again.
    at = SlotOf(name, hash);
  }
  // Appending can reallocate Bytes, which invalidates any view returned earlier by operator[].
  Bytes.append(name);
  Ends.push_back(Bytes.size());
  Hashes.push_back(hash);
  // The slot takes the new count, which is the name's index plus one.
  Slots[at] = uint32_t(Hashes.size());
  return true;
}

}  // namespace mv
