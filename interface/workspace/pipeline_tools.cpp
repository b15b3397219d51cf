// The transformations towards LL(1) on the grammar text itself (the three Tools steps) and as
// optional steps of a processing run. Both walk one chain of engine transformations: left
// factoring, reduction of left-recursion loops, elimination of immediate left recursion.
#include <optional>

#include "cp1251.h"
#include "engine_binding.h"
#include "frmGrammar.h"
#include "fs_name.h"
#include "workspace_state.h"
#include "output/result_name.h"
#include "pipeline.h"
#include "ui_services.h"

namespace {

struct Link {
    void (*EngineExports::*transform)(std::int32_t*, std::int32_t*);
    const char* log;
    const char* status;
    const char* title; // of the printed grammar or of the rule listing
    QString ProgramState::Switches::*extension; // the user's extension option
    const char* document; // title of the run's result document
    bool ProgramState::Switches::*pre; // the run's switch
    bool ProgramState::Switches::*show; // the run's display switch
};

const Link chain[] = {
    {&EngineExports::LeftFactoring, " ... left factoring", "Left factoring", " grammar after left factoring",
     &ProgramState::Switches::ExtFact, "Left factoring", &ProgramState::Switches::PreFact,
     &ProgramState::Switches::ShowFact},
    {&EngineExports::RecursiveLoops, " ... reducing left recursion loops", "Reducing left recursion loops",
     " grammar after transforming left recursion loops", &ProgramState::Switches::ExtLoops, "No recursion loops",
     &ProgramState::Switches::PreLoops, &ProgramState::Switches::ShowLoops},
    {&EngineExports::SelfRecursion, " ... eliminating immediate left recursion", "Eliminating immediate left recursion",
     " grammar after excluding left recursion", &ProgramState::Switches::ExtLeftRecursion, "No left recursion",
     &ProgramState::Switches::PreLeftRecursion, &ProgramState::Switches::ShowLeftRecursion},
};

} // namespace

void Pipeline::transformLink(int link, std::int32_t& first, std::int32_t& last)
{
    const EngineExports* e = Engine();
    if (!e) return;
    const Link& l = chain[link];
    Log(QLatin1String(l.log));
    status(QLatin1String(l.status));
    letRun();
    std::int32_t head = 0, tail = 0;
    (e->*l.transform)(&head, &tail);
    first = head;
    last = tail;
    letRun();
}

void Pipeline::preparatoryTransformations(std::int32_t& first, std::int32_t& last)
{
    const EngineExports* e = Engine();
    if (!e || !(ws_.State.switches.PreFact || ws_.State.switches.PreLoops || ws_.State.switches.PreLeftRecursion))
        return;
    Log(QStringLiteral("   - Try to transform grammar to LL(1)..."));
    for (int i = 0; i < 3; ++i) {
        const Link& l = chain[i];
        if (!(ws_.State.switches.*l.pre)) continue;
        transformLink(i, first, last);
        EngineClient(*e).FileRules(first, last, l.title, cp1251::fromUnicode(ws_.State.switches.*l.extension));
        if (engineWrote(*e) && ws_.State.switches.*l.show)
            LoadResultDocument(QLatin1String(l.document), ws_.State.switches.*l.extension);
    }
}

bool Pipeline::loadPrintedGrammar(frmGrammar& g, const QString& extension)
{
    // The file of the run that just ran, whatever the text names its start symbol now.
    std::string failure;
    const std::optional<std::string> text = g.Run.Take(g.Run.ResultName(cp1251::fromUnicode(extension)), failure);
    if (!text) {
        Log(" ... the transformed grammar can not be read: " + fs_name::Text(QByteArray::fromStdString(failure)));
        return false;
    }
    g.rtfText.SetText(*text);
    return true;
}

void Pipeline::toolsStep(int links)
{
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g || g->TextEmpty()) return;
    std::int32_t first = 0, last = 0;
    ParseErrorText.clear();
    RemoveExtraneousRules(0, first, last);
    if (!ParseErrorText.empty()) return;
    const EngineExports* e = Engine();
    if (!e) return;
    Log(QStringLiteral("   - Try to transform grammar to LL(1)..."));
    for (int i = 0; i < links; ++i) transformLink(i, first, last);
    const Link& l = chain[links - 1];
    EngineClient(*e).FileGrammar(first, last, l.title, cp1251::fromUnicode(ws_.State.switches.*l.extension));
    // The text stays as it was when the engine could not print the grammar.
    if (!engineWrote(*e) || !loadPrintedGrammar(*g, ws_.State.switches.*l.extension)) printedGrammarMissing();
}

void Pipeline::printedGrammarMissing()
{
    ui::Ui().messageBox(QStringLiteral("The transformed grammar could not be loaded; the text is unchanged."),
                        ui::AppTitle(), ui::Buttons::Ok, ui::Icon::Exclamation);
}

void Pipeline::LeftFactoringStep() { toolsStep(1); }
void Pipeline::RecursionLoopsStep() { toolsStep(2); }
void Pipeline::LeftRecursionStep() { toolsStep(3); }
