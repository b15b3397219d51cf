/*
 * Counts each parse and reads the active grammar's text into the derivation-tree hooks through a
 * NullBuilder, naming an unnamed grammar Sample.
 */
#include "reading_pipeline.h"

#include "frmGrammar.h"
#include "frmTree.h"
#include "module_main.h"
#include "readers.h"

void ReadingPipeline::Parse(std::int32_t)
{
    // Counted before the null check, so every call counts.
    ++parses;
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g) return;
    readers::NullBuilder builder;
    readers::ReaderHooks hooks{&builder, nullptr, &DerivationTreeHooks(ws_)};
    lastError.clear();
    readers::ParseGrammarByNotation(g->iGrmNotation, g->rtfText.Text(), lastError, hooks);
    if (g->GrammarName.isEmpty()) g->GrammarName = QStringLiteral("Sample");
}

void ReadingPipeline::ParseAndReport() { Parse(0); }
