// Exports of the analysis: nullable nonterminals, numbering, symbol names, relation matrices,
// select sets and the LL(1) verdict.
#include "exports.h"

using mv::Analysis;
using mv::Engine;
using mv::Guarded;

namespace {

// Writes only through a non-null pointer, so a caller may pass null for any result it does not
// want.
void Out(int32_t* p, int32_t value) {
  if (p) *p = value;
}

// A Get export: the matrix text into the caller's array, never past its capacity.
void GetMatrix(Analysis::Matrix which, const char* name, char* matrix, int32_t capacity) {
  Guarded([&](Engine& eng) {
    // A negative capacity counts as 0. MatrixText writes nothing and returns false when the layout
    // failed or the array is smaller than the matrix; only then is an error built.
    if (eng.an.MatrixText(which, matrix, capacity < 0 ? 0 : capacity)) return;
    std::string needs = ", the matrix needs " + std::to_string(eng.an.MatrixTextSize(which)) + ".";
    // The first reason that applies is reported: no layout, then a null array, then a short array.
    // For a 12 x 10 matrix and capacity 100, the message reads "holds 100 bytes, the matrix needs
    // 120."
    if (!eng.an.LayoutFits())
      eng.out.LastError = std::string(name) + ": the relation matrices are not laid out.";
    else if (!matrix)
      eng.out.LastError = std::string(name) + ": the array is a null pointer" + needs;
    else
      eng.out.LastError = std::string(name) + ": the array holds " + std::to_string(capacity) + " bytes" + needs;
  });
}

}  // namespace

MORVANTELISK_API void Nullable(int32_t* head, int32_t* tail) {
  Guarded([&](Engine& eng) {
    // The nullable nonterminals come back as a chain; its first and last records are the head and
    // tail.
    mv::Chain list = eng.an.Nullable();
    Out(head, list.First);
    Out(tail, list.Last);
  });
}

// Each numbering export stores its count and marks its step. InitMatrix needs all three steps done
// in this run.
MORVANTELISK_API void NtmNumbering(int32_t* nonterminals) {
  Guarded([&](Engine& eng) { Out(nonterminals, eng.an.NtmNumbering()); });
}

MORVANTELISK_API void TrmNumbering(int32_t* terminals) {
  Guarded([&](Engine& eng) { Out(terminals, eng.an.TrmNumbering()); });
}

MORVANTELISK_API void RulesNumbering(int32_t* rules) {
  Guarded([&](Engine& eng) { Out(rules, eng.an.RulesNumbering()); });
}

MORVANTELISK_API char* GetNtmName(char* buffer, int32_t bufferLength, int32_t* cursor) {
  Guarded([&](Engine& eng) {
    // The cursor is the number of the symbol to name, 0 after the last. It is read in, advanced by
    // GetNtmName and written back for the next call.
    int32_t c = mv::Value(cursor);
    mv::FillBuffer(buffer, bufferLength, eng.an.GetNtmName(c));
    Out(cursor, c);
  });
  // The caller's own buffer comes back in every case, filled or not.
  return buffer;
}

MORVANTELISK_API char* GetTrmName(char* buffer, int32_t bufferLength, int32_t* cursor) {
  Guarded([&](Engine& eng) {
    int32_t c = mv::Value(cursor);
    mv::FillBuffer(buffer, bufferLength, eng.an.GetTrmName(c));
    Out(cursor, c);
  });
  return buffer;
}

MORVANTELISK_API char* InitMatrix(char* message, int32_t messageLength) {
  Guarded([&](Engine& eng) {
    // Without this run's numbering, the counts would lay out the previous grammar's matrices. The
    // refusal goes into the message buffer as well as LastError.
    if (!eng.an.Numbered()) {
      // The counts would be the run before's: said where the caller looks for a failed layout.
      eng.out.LastError =
          "InitMatrix: the grammar is not numbered "
          "(NtmNumbering, TrmNumbering and RulesNumbering come first).";
      mv::FillBuffer(message, messageLength, eng.out.LastError);
      return;
    }
    // An empty message means the layout fits; otherwise the buffer holds the capacity failure.
    mv::FillBuffer(message, messageLength, eng.an.InitMatrix());
  });
  return message;
}

MORVANTELISK_API void IsEndOf(void) {
  Guarded([](Engine& eng) { eng.an.IsEndOf(); });
}

MORVANTELISK_API void IsFollowedDirectlyBy(void) {
  Guarded([](Engine& eng) { eng.an.IsFollowedDirectlyBy(); });
}

MORVANTELISK_API void EndOf_FolDirBy_Prod(void) {
  Guarded([](Engine& eng) { eng.an.EndOf_FolDirBy_Prod(); });
}

MORVANTELISK_API void BeginsWith(void) {
  Guarded([](Engine& eng) { eng.an.BeginsWith(); });
}

MORVANTELISK_API void IsFollowedBy(void) {
  Guarded([](Engine& eng) { eng.an.IsFollowedBy(); });
}

MORVANTELISK_API void GetIsEndOf(char* matrix, int32_t capacity) {
  GetMatrix(Analysis::Matrix::EndOf, "GetIsEndOf", matrix, capacity);
}

MORVANTELISK_API void GetIsFolDirBy(char* matrix, int32_t capacity) {
  GetMatrix(Analysis::Matrix::FolDirBy, "GetIsFolDirBy", matrix, capacity);
}

MORVANTELISK_API void GetBeginsWith(char* matrix, int32_t capacity) {
  GetMatrix(Analysis::Matrix::BeginsWith, "GetBeginsWith", matrix, capacity);
}

MORVANTELISK_API void GetIsFollowedBy(char* matrix, int32_t capacity) {
  GetMatrix(Analysis::Matrix::FollowedBy, "GetIsFollowedBy", matrix, capacity);
}

MORVANTELISK_API void FileSetOfSelect(int16_t* verdict, const char* extension, int32_t extensionLength) {
  Guarded([&](Engine& eng) {
    // The verdict starts at 0 (not LL(1)), so a refused call never reports -1.
    int16_t v = 0;
    // Without the relations there are no select sets: no verdict of LL(1), and no report.
    if (!eng.an.LayoutFits())
      eng.out.LastError = "FileSetOfSelect: the relation matrices are not laid out.";
    else if (!eng.an.SelectRelationsBuilt())
      eng.out.LastError = std::string("FileSetOfSelect: ") + mv::RelationsNotBuilt;
    else
      eng.an.FileSetOfSelect(mv::TextArgument(extension, extensionLength), v);
    // The verdict is written even when the report failed or was refused.
    if (verdict) *verdict = v;
  });
}
