/*
 * Gives one entry function per notation, each constructing a fresh reader for a single reading.
 * ParseGrammarByNotation dispatches on the notation number and turns ErrorMsg into a status. Any
 * exception becomes a Failed status with a message. ColourGrammarText runs the same reading for
 * its styling alone.
 */
#include "readers.h"

namespace readers {

void BNF_Typical(std::string_view SourceStr, std::string& ErrorMsg, const ReaderHooks& hooks)
{
    TypicalReader(hooks).BNF_Typical(SourceStr, ErrorMsg);
}

void BNF_multipoint(std::string_view SourceStr, std::string& ErrorMsg, const ReaderHooks& hooks)
{
    MsdnReader(hooks).BNF_multipoint(SourceStr, ErrorMsg);
}

void BNF_multipoint_commapoint(std::string_view SourceStr, std::string& ErrorMsg, const ReaderHooks& hooks)
{
    // `true` selects the ";"-ended dialect.
    MsdnReader(hooks, true).BNF_multipoint_commapoint(SourceStr, ErrorMsg);
}

ReadStatus ParseGrammarByNotation(int notation, std::string_view SourceStr, std::string& ErrorMsg,
                                  const ReaderHooks& hooks)
{
    // Stays NoReader for a number that no case handles.
    ReadStatus status = ReadStatus::NoReader;
    try {
        switch (notation) {
        case Typical:
            BNF_Typical(SourceStr, ErrorMsg, hooks);
            break;
        case W3C:
            BNF_W3C(SourceStr, ErrorMsg, hooks);
            break;
        case MSDN:
            BNF_multipoint(SourceStr, ErrorMsg, hooks);
            break;
        case MSDNWithSemicolon:
            BNF_multipoint_commapoint(SourceStr, ErrorMsg, hooks);
            break;
        default:
            break;
        }
        // For numbers from Typical to MSDNWithSemicolon, the status follows ErrorMsg: empty is
        // Read, and any text is SyntaxError.
        if (notation >= Typical && notation <= MSDNWithSemicolon)
            status = ErrorMsg.empty() ? ReadStatus::Read : ReadStatus::SyntaxError;
    } catch (const std::exception& e) {
        // Never a successful reading: the caller gets a text that says what stopped it.
        ErrorMsg = std::string("Reading failed: ") + e.what();
        status = ReadStatus::Failed;
    } catch (...) {
        ErrorMsg = "Reading failed.";
        status = ReadStatus::Failed;
    }
    return status;
}

ReadStatus ColourGrammarText(int notation, std::string_view SourceStr, std::string& ErrorMsg, StyleHooks& style)
{
    NullBuilder nothing;
    // Builder calls go to the local NullBuilder, styling goes to `style`, and the third hook is
    // null. The statuses are those of ParseGrammarByNotation.
    return ParseGrammarByNotation(notation, SourceStr, ErrorMsg, {&nothing, &style, nullptr});
}

} // namespace readers
