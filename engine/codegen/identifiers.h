#pragma once
// Symbol names spelled as identifiers of the generated code.

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "output/identifier_spelling.h"

namespace mv {

// Bytes made into an identifier by replacing every other character with "_".
std::string IdentifierFromBytes(const std::string& text);
class NameSet;
// C++ keywords and the names of the library functions a generated parser uses.
const NameSet& CppReservedNames();
// The identifier with "_" appended while it is a keyword.
std::string CppIdentifier(std::string name);
// Namespaces g++ declares before the first line of a file: a function of the same name at file
// scope does not compile, a class's member may bear it.
inline constexpr std::string_view CppPredeclaredNamespaces[] = {"std", "__cxxabiv1"};
// CppIdentifier of a name for file scope: "_" appended while it is one of those namespaces too.
std::string CppFileScopeIdentifier(std::string name);
// Whether a name begins as C++ keeps names for its compilers and libraries: "__", or "_" and a
// capital letter. g++ and clang give hundreds of them a meaning (macros, keywords, built-ins).
bool CppImplementationName(std::string_view name);
// The grammar's name spelled `spelled`, written `written` by the user, as the parser's identifier
// (CppFileScopeIdentifier when `fileScope`). A name the user wrote as the implementation's
// begin gets "L" before it, as a leading digit does: nothing composed of it (the name and a
// number, "Parser") begins so. One that begins so only by the spelling of a sign ("_-" is
// "__dash_") keeps its spelling: the spelled words are the engine's own, no compiler's.
std::string CppGrammarIdentifier(std::string spelled, std::string_view written, bool fileScope);
// The identifier made a Visual Basic name: it begins with a letter, and "_" is appended while
// it is a keyword or one of the module's own names (compared without regard to case).
std::string VbIdentifier(std::string name);

// The parser's own names, the Fortran intrinsics and the runtime's extensions, lower case.
const NameSet& FortranReservedNames();
// A Fortran name: begins with a letter, at most 63 characters, "_" appended while it is one of
// the parser's own names or a routine of the runtime (compared without regard to case).
std::string FortranIdentifier(const std::string& name);
// A Java name: "_" appended while it is a keyword or one of the class's own names.
std::string JavaIdentifier(std::string name);

// A set of names whose bytes stand one after another in one buffer, found through one table of
// slots: a name taken in allocates nothing of its own, and the set goes at once. It answers as
// a standard set of strings does, for the names of a parser's procedures (one per nonterminal).
class NameSet {
public:
  explicit NameSet(size_t expected = 0);
  // A copy of `from` with room for `expected` names in all: its names are placed by their kept
  // hashes, none hashed again.
  NameSet(const NameSet& from, size_t expected);
  // A set of the names given.
  static NameSet Of(std::initializer_list<std::string_view> names);
  size_t size() const { return Hashes.size(); }
  // The name taken in k-th (from 0), in place until the next insert.
  std::string_view operator[](size_t k) const { return NameAt(uint32_t(k)); }
  size_t count(std::string_view name) const;
  // False when the name was in the set already.
  bool insert(std::string_view name);

private:
  // Every name put in its slot by its kept hash, in empty slots.
  void PlaceAll();
  // The slot that holds the name, or the empty slot where it would go.
  size_t SlotOf(std::string_view name, uint64_t hash) const;
  std::string_view NameAt(uint32_t k) const {
    return std::string_view(Bytes).substr(Ends[k], Ends[k + 1] - Ends[k]);
  }
  std::string Bytes;
  std::vector<size_t> Ends = {0};  // name k is Bytes[Ends[k], Ends[k + 1])
  std::vector<uint64_t> Hashes;    // by name
  std::vector<uint32_t> Slots;     // a power of two of them, 0 empty, else the name's number + 1
};

}  // namespace mv
