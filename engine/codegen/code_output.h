#pragma once
// How the generators put text into the engine's pending output line. Everything a generator
// writes goes through here, so statement lines are broken only between tokens of the target
// and never inside a string literal.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "output/output.h"

namespace mv {

// Lexical family of a target, for deciding where a statement may be broken.
// Free-form Fortran continues a statement with "&" at the end of the line; fixed-form Fortran
// with a mark in column 6 of the next line. Pascal literals are C-like for breaking purposes
// only in that they never hold a line break. Java is C-like, but adjacent literals do not join.
enum class CodeFamily { CLike, Java, Basic, FreeFortran, FixedFortran, Pascal };

class CodeOutput {
public:
  CodeOutput(Output& out, CodeFamily family, int32_t width);

  // A comment line holding the text.
  void Comment(std::string_view text);
  // A statement line whose text is a comment from its first byte (the target's comment sign)
  // and holds no code to spell: when it fits the line no byte of it is looked at again.
  void CommentStatement(int tabs, std::string_view text) {
    if (!OpensAtStart(text)) return Statement(tabs, text);
    if (FittingStatement(tabs, text)) Eng.out.SetCommentState();
  }
  // Starts a statement line of `lead` (a comment from its first byte, no code to spell, within
  // the narrowest width) with room past it for `more` bytes of its comment that the caller sets,
  // when the line keeps within its width however many of them it sets (GiveBackRoom for those
  // it leaves): where they go, the line in the comment state, as CommentStatement and a spelt
  // tail would leave it. Null, with nothing done, where they are to be put so.
  [[gnu::always_inline]] char* CommentLineRoom(std::string_view lead, size_t more) {
    if (lead.size() > size_t(SafeLimit) || !OpensAtStart(lead) || more > size_t(Output::LineCapacity)) return nullptr;
    const size_t limit = size_t(std::min(Eng.out.LineWidth(), Output::LineCapacity - 1));
    char* const at = Eng.out.NewLineRoom(lead.size() + more, limit);
    if (!at) return nullptr;
    CopyBytes(at, lead.data(), lead.size());
    Eng.out.SetCommentState();
    return at + lead.size();
  }
  // A text fixed in the writer's code, found at compile time to hold no code to spell and no
  // comment sign of any family ("/", "'" or "!").
  struct FixedCode {
    consteval FixedCode(const char* text) : Text(text) {
      for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if ((c < 32 && c != '\t') || c >= 127 || c == '/' || c == '\'' || c == '!') throw "not plain code";
      }
    }
    std::string_view Text;
  };
  // A statement line of such a text. Inline, so that its bytes and tabs are copied as
  // constants; the line is started out of line.
  [[gnu::always_inline]] void Fixed(int tabs, FixedCode code) { FittingStatement(tabs, code.Text); }
  // Statement lines of fixed code, each its tabs and its code, ended by line ends ("\n") but
  // the last: found at compile time to be such lines, none empty or past the narrowest width.
  struct FixedLines {
    consteval FixedLines(const char* text) : Text(text) {
      size_t line = 0;
      for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\n') {
          if (line == 0 || EndCount == sizeof Ends) throw "not lines";
          Ends[EndCount++] = p[-1];
          line = 0;
          continue;
        }
        if ((c < 32 && c != '\t') || c >= 127 || c == '/' || c == '\'' || c == '!') throw "not plain code";
        Longest = std::max(Longest, ++line);
      }
      if (line == 0 || EndCount == 0 || Text.size() > Output::MostLinesRoom || Longest > size_t(Output::NarrowestWidth))
        throw "not lines";
      Last = line;
    }
    std::string_view Text;
    size_t Last = 0, Longest = 0;
    // The last byte of each line but the last.
    char Ends[4] = {};
    size_t EndCount = 0;
  };
  // Such lines, as Fixed puts each: mostly at once, where the line before ends.
  [[gnu::always_inline]] void Lines(const FixedLines& lines) {
    if (char* const at = Eng.out.NewLinesRoom(lines.Text.size(), lines.Last, lines.Longest, size_t(SafeLimit),
                                              std::string_view(lines.Ends, lines.EndCount))) {
      CopyBytes(at, lines.Text.data(), lines.Text.size());
      return;
    }
    LineByLine(lines.Text);
  }
  // Statement lines that a writer composed at run time, each its tabs and its code, ended by
  // line ends but the last, none holding a code to spell: their shape as FixedLines finds it,
  // found once for lines written many times. Usable is false for a text that Lines cannot put
  // at once (an empty line, too many lines, too many bytes).
  struct LinesShape {
    uint32_t Size = 0, Last = 0, Longest = 0;
    char Ends[8] = {};
    uint8_t EndCount = 0;
    bool Usable = false;
    static LinesShape Of(std::string_view text);
    // Lines that a writer composed knowing their lengths, as Of would find them with a look at
    // every byte: their size in all, the first line's length, the last's and the longest's,
    // and the last byte of each line but the last (no line empty).
    static LinesShape Composed(size_t size, size_t first, size_t last, size_t longest,
                               std::string_view ends) {
      LinesShape shape;
      shape.Usable = size <= Output::MostLinesRoom && last > 0 && ends.size() <= sizeof shape.Ends;
      if (!shape.Usable) return shape;
      shape.Size = uint32_t(size);
      shape.Last = uint32_t(last);
      shape.Longest = uint32_t(longest);
      if (!ends.empty()) shape.First = uint32_t(first);
      std::copy(ends.begin(), ends.end(), shape.Ends);
      shape.EndCount = uint8_t(ends.size());
      return shape;
    }
    // Two lines composed by the writer: the first `first` bytes and its end (none when
    // `first` is 0: one line), then the rest of `size`.
    static LinesShape After(size_t first, char end, size_t size) {
      const size_t last = size - (first == 0 ? 0 : first + 1);
      return Composed(size, first, last, std::max(first, last), std::string_view(&end, first > 0 ? 1 : 0));
    }
    // The first line alone, of usable lines.
    LinesShape FirstLine() const {
      LinesShape first;
      first.Size = first.Last = first.Longest = uint32_t(EndCount == 0 ? Size : First);
      first.Usable = Usable;
      return first;
    }
    uint32_t First = 0;
  };
  // Such lines, each as PlainStatement puts it when it fits the line: true when they went at
  // once where the line before ends; false, with nothing done, when the caller must put them
  // its own way. A comment in the last line is the caller's to tell (SetCommentState); those of
  // the lines before it change nothing, as the lines end.
  [[gnu::always_inline]] bool PutLines(const char* text, const LinesShape& shape) {
    if (!shape.Usable) return false;
    const size_t limit = shape.Longest <= uint32_t(SafeLimit) ? size_t(SafeLimit) : LongLinesLimit();
    char* const at = Eng.out.NewLinesRoom(shape.Size, shape.Last, shape.Longest, limit,
                                          std::string_view(shape.Ends, shape.EndCount));
    if (!at) return false;
    CopyBytes(at, text, shape.Size);
    return true;
  }
  // A text fixed in the writer's code, found at compile time to hold no code to spell.
  struct SpeltCode {
    consteval SpeltCode(const char* text) : Text(text) {
      for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if ((c < 32 && c != '\t') || c >= 127) throw "a code to spell";
      }
    }
    std::string_view Text;
  };
  // CommentTail of such a text.
  void FixedCommentTail(SpeltCode text) {
    Eng.out.SetCommentState();
    Put(text.Text);
  }
  // Whether a text holds no code to spell and no comment sign of the target: a writer that
  // builds lines of it may write them with PlainStatement.
  bool Plain(std::string_view text) const;
  // A statement line: tabs, then the text (broken only where the target allows).
  void Statement(int tabs, std::string_view text);
  // The same for a text that the writer composed of pieces it knows hold no code to spell and
  // no comment sign of the target (fixed code, numbers, identifiers): when it fits the line no
  // byte of it is looked at.
  [[gnu::always_inline]] void PlainStatement(int tabs, std::string_view text) { FittingStatement(tabs, text); }
  // PlainStatement with room for `more` plain bytes past the text, which the caller sets: the
  // room when the whole line fits as the statement and an append of them would put it (the
  // line then takes no further look), else null with the statement put as PlainStatement puts
  // it.
  [[gnu::always_inline]] char* PlainStatementRoom(int tabs, std::string_view text, size_t more) {
    if (tabs < 0 || tabs > int(Tabs.size())) {
      Statement(tabs, text);
      return nullptr;
    }
    const size_t lead = size_t(tabs) + text.size();
    if (char* const at = StartFittingLine(lead + more)) {
      CopyBytes(at, Tabs.data(), size_t(tabs));
      CopyBytes(at + tabs, text.data(), text.size());
      return at + lead;
    }
    StartedStatement(tabs, text);
    return nullptr;
  }
  // A fixed-form statement line labelled `label`, of a text as PlainStatement takes: when it
  // fits the line, the label and the text go where the line's bytes go with no look at them.
  [[gnu::always_inline]] void LabelledPlain(int32_t label, std::string_view text) {
    if (char* const at = Eng.out.NewLabelledLineRoom(label, text.size(), size_t(SafeLimit))) {
      CopyBytes(at, text.data(), text.size());
      return;
    }
    Eng.out.StartOutputLine(label);
    Append(text);
  }
  // Appends to the pending statement line, broken only between pieces of the text; a string
  // literal too long for a line is split into adjacent literals.
  void Append(std::string_view text);
  // Switches the pending line to the comment state and appends the comment text as is.
  void CommentTail(std::string_view text);
  // Appends raw text with no break logic (comment text of a comment line).
  void AppendRaw(std::string_view text);
  void Flush();
  // A statement line that holds one blank (the generators' separator lines).
  void BlankLine();

  int32_t Column() const { return Eng.out.Column; }

  // The bytes by which a text of the family is more than plain code.
  struct ByteMarks;

private:
  struct Lexer;

  static constexpr std::string_view Tabs = "\t\t\t\t\t\t\t\t";
  // Statement on a line that has been started.
  void StartedStatement(int tabs, std::string_view text);
  // A statement line of tabs and a text that holds no code to spell and whose comment, if
  // any, opens at its start: true when it fit the line and went on as it stands (then no byte
  // of it was looked at), false when it went on as StartedStatement puts it.
  [[gnu::always_inline]] bool FittingStatement(int tabs, std::string_view text) {
    if (tabs < 0 || tabs > int(Tabs.size())) {
      Statement(tabs, text);
      return false;
    }
    if (char* const at = StartFittingLine(size_t(tabs) + text.size())) {
      CopyBytes(at, Tabs.data(), size_t(tabs));
      CopyBytes(at + tabs, text.data(), text.size());
      return true;
    }
    StartedStatement(tabs, text);
    return false;
  }
  // Starts a statement line and, when `size` plain bytes fit it, the room where the caller
  // puts them; null (the line started) when they do not.
  char* StartFittingLine(size_t size);
  // The rest of it, out of line: the common line keeps no registers for it.
  [[gnu::noinline]] char* StartLongFittingLine(size_t size);

  // The limit of lines past SafeLimit that go on as they stand (TogetherLimit), 0 for none.
  [[gnu::noinline]] size_t LongLinesLimit() const;

  // The rest of Lines, out of line: each line as Fixed puts it.
  [[gnu::noinline]] void LineByLine(std::string_view text);

  void BreakStatement();
  // Closes a literal at the end of the line and opens it again on the next.
  void SplitLiteral(char quote);
  // Puts the lead and the text, which fit the line as it stands, when no code of the text is
  // to be spelt; false, with nothing put, when one is.
  bool PutFitting(std::string_view lead, std::string_view text);
  // The same for a text that holds a mark of a literal, a comment or a code to spell.
  bool PutMarked(std::string_view lead, std::string_view text);
  // Whether the text begins with a comment sign of the family.
  bool OpensAtStart(std::string_view text) const {
    switch (Family) {
      case CodeFamily::Basic:
        return text.starts_with('\'');
      case CodeFamily::FreeFortran:
      case CodeFamily::FixedFortran:
        return text.starts_with('!');
      case CodeFamily::Pascal:
        return text.starts_with("//");
      default:
        return text.starts_with("//") || text.starts_with("/*");
    }
  }
  // Whether a comment begins in the text outside its literals.
  bool OpensComment(std::string_view text) const;
  // Columns kept free at the end of a line for the continuation.
  int32_t Reserve() const;
  // Text already in its written form, with no break logic.
  void Put(std::string_view rendered) {
    if (!rendered.empty()) Eng.out.WriteSpeltText(rendered);
  }
  // Where pieces that fit the line as it stands go out together: room is kept for the
  // continuation mark, and the line cannot break inside what fits it.
  int32_t TogetherLimit() const { return std::min({Room, Eng.out.LineWidth(), Output::LineCapacity - 1}); }
  // Whether a line of `end` columns keeps within TogetherLimit(): mostly known from the least
  // such limit, with no look at the line's form.
  bool Together(int64_t end) const { return end <= SafeLimit || FitsTogether(end); }
  // The rest of Together, out of line: the common case keeps no registers for it.
  [[gnu::noinline]] bool FitsTogether(int64_t end) const;
  // The piece text[pos, end) of a statement, where `lex` stands at its start.
  void AppendPiece(std::string_view text, size_t pos, size_t end, Lexer lex, int32_t limit);

  // What it uses of the engine, by the engine's own names.
  struct Parts {
    Output& out;
  } Eng;
  CodeFamily Family;
  // The width less the columns kept for the continuation.
  int32_t Room;
  // TogetherLimit() at its least, whatever the line's form.
  int32_t SafeLimit;
  // The family's marks, found once.
  const ByteMarks& Marks;
  // The spelling of a text that holds codes to spell, kept for the next.
  std::string Spelt;
};

}  // namespace mv
