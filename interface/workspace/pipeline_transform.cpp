// The transformation of a grammar that is not LL(1): the preparatory transformations the
// options left off, then cycles of corner substitutions by the engine, each printed into the
// grammar window and tested by a run, until the grammar is LL(1), nothing more can be done or
// the user stops. The whole transformation is one run: nothing else reaches the engine between
// its cycles, whose state (store, matrices, substitution record) the next cycle builds on.
#include <QLabel>
#include <QPointer>
#include <QTextEdit>
#include <stdexcept>

#include "cp1251.h"
#include "cycle_watch.h"
#include "engine_binding.h"
#include "frmGrammar.h"
#include "frmStop.h"
#include "run_guard.h"
#include "workspace_state.h"
#include "pipeline.h"
#include "ui_services.h"

namespace {

const char* const PrintedTitle = " grammar after transforming to LL(1)";

// The fourteen switches and FastWork, as they were before the run.
class SavedSwitches {
public:
    explicit SavedSwitches(ProgramState& state) : state_(state), was_(state.switches), fastWork_(state.run.FastWork) {}
    void Restore() const
    {
        ProgramState::Switches& s = state_.switches;
        s.PreFact = was_.PreFact;
        s.ShowFact = was_.ShowFact;
        s.PreLoops = was_.PreLoops;
        s.ShowLoops = was_.ShowLoops;
        s.PreLeftRecursion = was_.PreLeftRecursion;
        s.ShowLeftRecursion = was_.ShowLeftRecursion;
        s.ShowNull = was_.ShowNull;
        s.ShowNonterminals = was_.ShowNonterminals;
        s.ShowTerminals = was_.ShowTerminals;
        s.ShowIsEndOf = was_.ShowIsEndOf;
        s.ShowBeginsWith = was_.ShowBeginsWith;
        s.ShowIsFollowedBy = was_.ShowIsFollowedBy;
        s.ShowSelect = was_.ShowSelect;
        s.ShowParser = was_.ShowParser;
        state_.run.FastWork = fastWork_;
    }

private:
    ProgramState& state_;
    const ProgramState::Switches was_;
    const bool fastWork_;
};

void hideResults(ProgramState& state)
{
    ProgramState::Switches& s = state.switches;
    s.ShowFact = s.ShowLoops = s.ShowLeftRecursion = s.ShowNull = s.ShowNonterminals = s.ShowTerminals = s.ShowIsEndOf =
        s.ShowBeginsWith = s.ShowIsFollowedBy = s.ShowSelect = s.ShowParser = false;
}

QString plural(int n, const char* word) { return QString::number(n) + "  " + word + (n == 1 ? "" : "s"); }

// A run that could not read or analyse the printed grammar ends the transformation.
struct RunFailed : std::runtime_error {
    Pipeline::TransformOutcome outcome;
    explicit RunFailed(Pipeline::TransformOutcome o) : std::runtime_error("run failed"), outcome(o) {}
};

} // namespace

QString Pipeline::TransformReport(const QString& name, bool failed) const
{
    const QString grammar = "<" + name + ">";
    if (!failed)
        return LastTransform == TransformOutcome::Stopped ? "Transformation " + grammar + " to LL1 type stopped"
                                                          : "Successful transformation " + grammar + " to LL1 type";
    const QString cannot = "Can not transform " + grammar + " to LL1 type";
    if (LastTransform == TransformOutcome::Unreadable) return cannot + ": the transformed grammar can not be read";
    if (LastTransform == TransformOutcome::MatrixFailure) return cannot + ": no room for the relation matrices";
    return cannot;
}

// The transformation's own state: the window it began with, the switches to bring back, the
// stop window and the count of its cycles.
struct Pipeline::TransformRun {
    frmGrammar& g;
    const SavedSwitches saved;
    bool& failed;
    QPointer<frmStop> stop;
    int cycles = 0, total = 0;
};

// What one cycle of corner substitution did.
struct Pipeline::Cycle {
    std::int32_t substitutions = 0, loops = 0;
    // The cycle left a grammar other than the one it began with.
    bool progressed = false;
};

void Pipeline::TryToTransformToLL1(bool& failed)
{
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g || transforming_) return;
    transforming_ = true;
    failed = false;
    LastTransform = TransformOutcome::LL1;
    g->rtfStoreAdd();
    TransformRun t{*g, SavedSwitches(ws_.State), failed, {}};
    beginTransform(*g);
    try {
        if (!preparatoryAttempts(t)) substitutionCycles(t);
    } catch (const RunFailed& f) {
        return abandonTransform(t, f.outcome);
    } catch (...) {
        LogUnexpected(&main_, QStringLiteral("the transformation to LL(1)"), std::current_exception());
        return abandonTransform(t, TransformOutcome::Failure);
    }
    finishTransform(t);
}

// The runs of the transformation show no result and colour nothing.
void Pipeline::beginTransform(frmGrammar& g)
{
    hideResults(ws_.State);
    ws_.State.run.FastWork = true;
    ws_.State.run.StopRequested = false;
    ShowExtraneousLists = false;
    g.SetFont();
    ws_.State.run.Idle = false;
    g.rtfText.SetSelStart(0);
}

// The engine's record of earlier cycles' clashes, a file of the run: never the grammar's own
// file, whatever its name.
void Pipeline::removeTransformHistory(TransformRun& t) { t.g.Run.Remove(t.g.Run.ResultName(".temp")); }

// A test run over the window's text; Idle stays cleared between the runs of the
// transformation. A reading or matrix failure is not taken for an LL(1) grammar.
void Pipeline::testRun(TransformRun& t)
{
    // The window the transformation began with, whatever window was activated meanwhile.
    ws_.ActiveGrammar = &t.g;
    GetNewParser(0);
    ws_.State.run.Idle = false;
    if (MatrixFailed) throw RunFailed(TransformOutcome::MatrixFailure);
    if (!ParseErrorText.empty()) throw RunFailed(TransformOutcome::Unreadable);
}

// The grammar the last run left becomes the window's text.
void Pipeline::acceptPrinted(TransformRun& t, bool typical)
{
    const EngineExports* e = Engine();
    if (!e) throw RunFailed(TransformOutcome::Failure);
    EngineClient(*e).FileGrammar(GrammarFirst, GrammarLast, PrintedTitle, ".tmp");
    if (!engineWrote(*e) || !loadPrintedGrammar(t.g, QStringLiteral(".tmp"))) throw RunFailed(TransformOutcome::Failure);
    if (typical) {
        t.g.iGrmNotation = 1;
        t.g.NotationLanguageSwitch();
    }
}

// The preparatory attempt of one switch (and the switches it brings along); true when the
// grammar became LL(1).
bool Pipeline::attemptWith(TransformRun& t, std::initializer_list<bool*> switches)
{
    for (bool* s : switches) *s = true;
    testRun(t);
    if (!ws_.State.run.GrammarIsLL1) return false;
    acceptPrinted(t, true);
    return true;
}

// Each preparatory transformation the options left off, until one makes the grammar LL(1).
bool Pipeline::preparatoryAttempts(TransformRun& t)
{
    ProgramState::Switches& s = ws_.State.switches;
    bool done = false;
    if (!s.PreFact) done = attemptWith(t, {&s.PreFact});
    if (!done && !s.PreLoops) done = attemptWith(t, {&s.PreLoops, &s.PreLeftRecursion});
    if (!done && !s.PreLeftRecursion) done = attemptWith(t, {&s.PreLeftRecursion});
    return done;
}

// Cycles of corner substitution until the grammar is LL(1), the cycles lead nowhere or the
// user stops them; when they failed, the preparatory transformations once more.
void Pipeline::substitutionCycles(TransformRun& t)
{
    removeTransformHistory(t);
    const EngineExports* e = Engine();
    if (!e) throw RunFailed(TransformOutcome::Failure);
    CycleWatch watch;
    while (!ws_.State.run.GrammarIsLL1) {
        const Cycle c = substitutionCycle(t, *e);
        showCycles(t);
        if (!cyclesGoOn(t, watch, c)) break;
    }
    if (t.failed) finalAttempts(t, watch);
}

Pipeline::Cycle Pipeline::substitutionCycle(TransformRun& t, const EngineExports& e)
{
    Log(QStringLiteral("   - Searching ambiguous rules"));
    status(QStringLiteral("Searching ambiguous rules"));
    Cycle c;
    e.SubstOfAmbigCorner(&c.substitutions, &c.loops);
    letRun();
    ++t.cycles;
    if (c.substitutions > 0) t.total += c.substitutions;
    const QString made = QStringLiteral("%1, %2 substitutions have been made").arg(t.cycles).arg(c.substitutions);
    Log(" ... cycle " + made);
    status("Cycle " + made);
    const std::string before = t.g.rtfText.Text();
    acceptPrinted(t, true);
    // The engine's loop report ends the cycles only when it left the grammar as it was: a
    // cycle that changed it made progress, and the watch bounds its growth.
    c.progressed = t.g.rtfText.Text() != before;
    return c;
}

// The stop window, opened by the first cycle, counts them.
void Pipeline::showCycles(TransformRun& t)
{
    if (!t.stop) {
        t.stop = new frmStop(ws_, main_.DialogOwner());
        t.stop->setModal(false);
        t.stop->show();
    }
    t.stop->Label2->setText(plural(t.total, "substitution"));
    t.stop->Label1->setText(plural(t.cycles, "loop"));
    t.stop->repaint();
}

// After a cycle: false when the cycles end, `failed` set when they led nowhere.
bool Pipeline::cyclesGoOn(TransformRun& t, CycleWatch& watch, const Cycle& c)
{
    if (c.substitutions == 0) {
        t.failed = true;
        return false;
    }
    if (stopTaken()) return false;
    if (const QString reason = watch.Check(t.cycles, t.g.rtfText.Text()); !reason.isEmpty()) {
        Log(" ... " + reason);
        t.failed = true;
        return false;
    }
    testRun(t);
    if (ws_.State.run.GrammarIsLL1) {
        acceptPrinted(t, false);
        return false;
    }
    if (c.loops == 1 && !c.progressed) {
        t.failed = true;
        return false;
    }
    return !stopTaken();
}

// The last printed grammar with each preparatory transformation on; none over a grammar that
// has outgrown its bound, which the cycles' runs transformed so.
void Pipeline::finalAttempts(TransformRun& t, const CycleWatch& watch)
{
    ProgramState::Switches& s = ws_.State.switches;
    const std::initializer_list<bool*> finals[] = {
        {&s.PreFact}, {&s.PreLoops, &s.PreLeftRecursion}, {&s.PreLeftRecursion}};
    for (const auto& f : finals) {
        if (!watch.Grown() && attemptWith(t, f)) {
            t.failed = false;
            break;
        }
    }
    if (t.failed) LastTransform = TransformOutcome::NoTransformation;
}

// The Stop button was pressed: the request is taken.
bool Pipeline::stopTaken()
{
    if (!ws_.State.run.StopRequested) return false;
    ws_.State.run.StopRequested = false;
    LastTransform = TransformOutcome::Stopped;
    return true;
}

// Hidden, not closed: closing the stop window would ask for a stop.
void Pipeline::closeStop(TransformRun& t)
{
    if (!t.stop) return;
    t.stop->hide();
    t.stop->deleteLater();
}

// Abandoned: the switches come back, the text is not coloured again.
void Pipeline::abandonTransform(TransformRun& t, TransformOutcome outcome)
{
    LastTransform = outcome;
    removeTransformHistory(t);
    t.g.rtfStoreSettle();
    t.g.editor->setVisible(true);
    t.failed = true;
    closeStop(t);
    t.saved.Restore();
    ShowExtraneousLists = true;
    if (ws_.ActiveGrammar) ws_.ActiveGrammar->ShowCaretLine();
    ws_.State.run.Idle = true;
    main_.WinOnTop(ws_.ActiveGrammar);
    transforming_ = false;
}

void Pipeline::finishTransform(TransformRun& t)
{
    removeTransformHistory(t);
    t.g.rtfStoreSettle();
    ws_.State.run.Idle = false;
    closeStop(t);
    t.saved.Restore();
    ShowExtraneousLists = true;
    ParseGrammarForFonts();
    if (ws_.ActiveGrammar) ws_.ActiveGrammar->ShowCaretLine();
    ws_.State.run.Idle = true;
    main_.WinOnTop(ws_.ActiveGrammar);
    transforming_ = false;
}
