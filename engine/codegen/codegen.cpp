#include "codegen/codegen.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "codegen/parser_writer.h"
#include "analysis/analysis.h"
#include "output/output.h"
#include "output/result_name.h"
#include "store/chain_walk.h"
#include "store/run_settings.h"

namespace mv {

namespace {

// A name that the grammar-name check or the work folder refuses names no file.
bool UnsafeFileName(const std::string& name) { return name.empty() || LeavesWorkFolder(name); }

// Where a "//" comment starts outside the literals of a C++ or Java line; npos for none.
size_t CommentStart(std::string_view line) {
  char quote = 0;
  bool escape = false;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    char ch = line[i];
    if (quote) {
      if (escape) escape = false;
      else if (ch == '\\') escape = true;
      else if (ch == quote) quote = 0;
    } else if (ch == '"' || ch == '\'') {
      quote = ch;
    } else if (ch == '/' && line[i + 1] == '/') {
      return i;
    }
  }
  return std::string::npos;
}

// Each guard leaves most lines as they are; a line it changes goes into `fixed`.

// A C++ comment line that ends in a backslash would swallow the next line into the comment.
bool ProtectCommentEnd(std::string_view line, std::string& fixed) {
  if (line.empty() || line.back() != '\\' || CommentStart(line) == std::string::npos) return false;
  fixed.assign(line);
  fixed += "\t\t\t\t\t\"this text prevents of a multi-line comment\"";
  return true;
}

// Java reads a backslash and "u" as the start of a character escape even in a comment: such a
// backslash is doubled there (a backslash after an odd number of backslashes starts none).
bool ProtectUnicodeEscapes(std::string_view view, std::string& line) {
  if (view.find("\\u") == std::string::npos) return false;
  const size_t comment = CommentStart(view);
  if (comment == std::string::npos) return false;
  line.assign(view);
  size_t run = 0;  // backslashes just before
  for (size_t i = comment; i < line.size(); ++i) {
    if (line[i] == '\\' && run % 2 == 0 && i + 1 < line.size() && line[i + 1] == 'u') {
      line.insert(i, 1, '\\');
      run = 0;
      i += 1;
      continue;
    }
    run = line[i] == '\\' ? run + 1 : 0;
  }
  return true;
}

// Fortran knows no tab: each becomes one blank, so that a line keeps the columns counted for it.
// Most lines are indented by tabs: they are changed where they stand, with no copy. A block
// that holds no tab is only read; the last block may overlap the one before, whose tabs are
// blanks already.
void TabsToBlanks(char* p, size_t n) {
#if defined(__SSE2__)
  if (n >= 16) {
    const __m128i tab = _mm_set1_epi8('\t'), flip = _mm_set1_epi8('\t' ^ ' ');
    const auto block = [&](size_t at) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
      const __m128i tabs = _mm_cmpeq_epi8(v, tab);
      if (_mm_movemask_epi8(tabs) != 0)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + at), _mm_xor_si128(v, _mm_and_si128(tabs, flip)));
    };
    for (size_t i = 0; i + 16 < n; i += 16) block(i);
    block(n - 16);
    return;
  }
#endif
  // Eight bytes at a time: each tab byte, exactly those, gets the bits that make it a blank.
  constexpr uint64_t Ones = 0x0101010101010101u, Lows = 0x7F7F7F7F7F7F7F7Fu;
  const auto word = [&](size_t at) {
    uint64_t w;
    std::memcpy(&w, p + at, sizeof w);
    const uint64_t t = w ^ (Ones * '\t');
    const uint64_t tabs = ~(((t & Lows) + Lows) | t | Lows) >> 7;  // 1 in each tab byte
    if (tabs == 0) return;
    w ^= tabs * ('\t' ^ ' ');
    std::memcpy(p + at, &w, sizeof w);
  };
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8) word(i);
    word(n - 8);
    return;
  }
  for (size_t i = 0; i < n; ++i)
    if (p[i] == '\t') p[i] = ' ';
}

// The comment guard of a target on every line of its files, while they are written.
class SourceLineGuard {
public:
  SourceLineGuard(Output& out, const TargetRow& target) : Out(out) {
    if (target.Flag == &TargetLanguageFlags::CppProcedural || target.Flag == &TargetLanguageFlags::CppClass) {
      Out.SourceLineFix = &ProtectCommentEnd;
      Out.SourceLineFixLast = '\\';
    }
    if (target.Flag == &TargetLanguageFlags::Java) {
      Out.SourceLineFix = &ProtectUnicodeEscapes;
      Out.SourceLineFixByte = '\\';
    }
    if (target.Flag == &TargetLanguageFlags::Fortran77 || target.Flag == &TargetLanguageFlags::Fortran90)
      Out.SourceUnit.BlockMap = &TabsToBlanks;
  }
  ~SourceLineGuard() {
    Out.SourceUnit.BlockMap = nullptr;
    Out.SourceLineFix = nullptr;
    Out.SourceLineFixLast.reset();
    Out.SourceLineFixByte.reset();
  }
  SourceLineGuard(const SourceLineGuard&) = delete;
  SourceLineGuard& operator=(const SourceLineGuard&) = delete;

private:
  Output& Out;
};

}  // namespace

CodeGen::CodeGen(RecordMemory& mem, GrammarStore& store, Output& out, RunSettings& run, Analysis& an)
    : Eng{mem, store, out, run, an} {}

CodeGen::~CodeGen() = default;

WriterTables& CodeGen::EmptiedWriterTables() {
  if (!KeptWriterTables) KeptWriterTables = std::make_unique<WriterTables>();
  KeptWriterTables->Clear();
  return *KeptWriterTables;
}

bool CodeGen::CheckDeadStart(int32_t start, const Chain& dead) {
  bool found = false;
  if (start >= 1 && dead.First >= 1)
    WalkChain(Eng.mem, NonterminalPool, NtmNext, dead.First, dead.Last,
              [&](int32_t a) { found = found || a == start; });
  if (!found) return false;
  const std::string name = Eng.store.NameText(Eng.mem.IVLR(NonterminalPool, start, NtmNameFirst),
                                              Eng.mem.IVLR(NonterminalPool, start, NtmNameLast));
  StartSymbolFault = "The start symbol <" + name + "> derives no sentence: no parser is written.";
  Eng.out.LastError = StartSymbolFault;
  return true;
}

void CodeGen::LogLine(const std::string& text) {
  if (Eng.out.ResultUnit.IsOpen()) Eng.out.ResultUnit.WriteLine(text);
}

bool CodeGen::OpenSourceWithRetry(std::string name) {
  // The library never asks on the console: only a reply source that a caller set may give
  // one more name.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (Eng.out.MayWrite(name) && Eng.out.SourceUnit.Open(name)) {
      Eng.store.OutputFileName = name.size() < 80 ? name + std::string(80 - name.size(), ' ') : name;
      return true;
    }
    LogLine(Eng.out.LastError);
    if (attempt == 1 || !ReadReply) break;
    std::string reply;
    if (!ReadReply(reply)) break;
    auto last = reply.find_last_not_of(" \r\n\t");
    name = last == std::string::npos ? std::string() : reply.substr(0, last + 1);
    if (name.size() > 80) name.resize(80);
  }
  return false;
}

bool CodeGen::CloseSource() {
  const std::string name = Eng.out.SourceUnit.Name();
  if (!Eng.out.SourceUnit.IsOpen()) return true;
  if (!Eng.out.SourceUnit.Close()) {
    LogLine(Eng.out.SourceUnit.Failure());
    return false;
  }
  WrittenFiles.push_back(name);
  return true;
}

bool CodeGen::SwitchSourceFile(const std::string& name) {
  Eng.out.FlushOutputLine();
  if (!CloseSource()) return false;
  return OpenSourceWithRetry(name);
}

void CodeGen::TamberlixCode(int32_t languageCode) {
  // A failure of an earlier call is not this generation's.
  Eng.out.LastError.clear();
  Eng.run.SetLanguage(languageCode);
  Eng.store.GenerationLogFlag = Eng.store.CollisionReportFlag;
  Eng.store.CollisionReportFlag = false;
  std::string logName;
  // A log that cannot be opened does not stop the generation.
  if (Eng.out.ResultFileName(".log", logName)) Eng.out.ResultUnit.Open(logName);
  if (!StartSymbolFault.empty()) {
    LogLine(StartSymbolFault);
    Eng.out.ResultUnit.Close();
    Eng.out.LastError = StartSymbolFault;
    Eng.store.CollisionReportFlag = Eng.store.GenerationLogFlag;
    return;
  }
  try {
    WriteParserFiles(CurrentArgs());
  } catch (...) {
    // A run stopped midway (record memory used up) leaves no file open and no switch changed;
    // the half-written parser is dropped, the log keeps what it says.
    Eng.out.SourceUnit.Abandon();
    Eng.out.ResultUnit.Close();
    Eng.store.CollisionReportFlag = Eng.store.GenerationLogFlag;
    throw;
  }
  Eng.store.CollisionReportFlag = Eng.store.GenerationLogFlag;
}

void CodeGen::WriteParserFiles(const GeneratorArgs& args) {
  WrittenFiles.clear();
  std::string base = ParserWriter::Cut(Eng.store.ResultBaseName);
  const TargetLanguageFlags& flags = Eng.run.Target;
  auto finish = [&] {
    CloseSource();
    Eng.out.ResultUnit.Close();
  };
  if (std::string fault = GrammarNameFault(base); !fault.empty() || UnsafeFileName(base)) {
    Eng.out.LastError = fault.empty() ? "The grammar name is empty: no parser is written." : fault;
    LogLine(Eng.out.LastError);
    finish();
    return;
  }
  const TargetRow& target = TargetOfFlags(flags);
  SourceLineGuard guard(Eng.out, target);
  const std::string first = names::FirstParserFileName(base, target.Code);
  // A unit stands in the file of its own name: a grammar name that is no identifier, or a
  // keyword, gives a file of another name than the grammar's.
  if (target.Flag == &TargetLanguageFlags::Pascal && first != names::ResultFileName(base, ".pas"))
    LogLine("The unit " + PascalUnitName(base) + " is written to " + first + ".");
  if (target.Flag == &TargetLanguageFlags::Java && first != names::ResultFileName(base, "Parser.java"))
    LogLine("The class " + JavaClassStem(base) + "Parser is written to " + first + ".");
  if (target.Flag == &TargetLanguageFlags::CppClass && !MayWriteClassHeader(first)) {
    LogLine(Eng.out.LastError);
    finish();
    return;
  }
  if (!OpenSourceWithRetry(first)) {
    finish();
    return;
  }
  // The generator of each flag of the target table.
  static constexpr std::pair<bool TargetLanguageFlags::*, void (CodeGen::*)(const GeneratorArgs&)>
      generators[] = {
          {&TargetLanguageFlags::Fortran77, &CodeGen::FileParserF77},
          {&TargetLanguageFlags::Fortran90, &CodeGen::FileParserF90},
          {&TargetLanguageFlags::VisualBasic, &CodeGen::FileParserVB},
          {&TargetLanguageFlags::Pascal, &CodeGen::FileParserPascal},
          {&TargetLanguageFlags::Java, &CodeGen::FileParserJava},
          {&TargetLanguageFlags::CppClass, &CodeGen::FileParserCppClass},
          {&TargetLanguageFlags::CppProcedural, &CodeGen::FileParserCpp},
      };
  for (const auto& [flag, write] : generators)
    if (flag == target.Flag) (this->*write)(args);
  Eng.out.FlushOutputLine();
  finish();
}

}  // namespace mv
