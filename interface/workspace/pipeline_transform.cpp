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

void Pipeline::TryToTransformToLL1(bool& failed)
{
    frmGrammar* g = ws_.ActiveGrammar;
    if (!g || transforming_) return;
    transforming_ = true;
    failed = false;
    LastTransform = TransformOutcome::LL1;
    g->rtfStoreAdd();
    const SavedSwitches saved(ws_.State);
    hideResults(ws_.State);
    ws_.State.run.FastWork = true;
    ws_.State.run.StopRequested = false;
    ShowExtraneousLists = false;
    g->SetFont();
    ws_.State.run.Idle = false;
    g->rtfText.SetSelStart(0);

    // The engine's record of earlier cycles' clashes, a file of the run: never the grammar's own
    // file, whatever its name.
    const auto removeHistory = [g] { g->Run.Remove(g->Run.ResultName(".temp")); };
    QPointer<frmStop> stop;
    int cycles = 0, total = 0;

    // A test run over the window's text; Idle stays cleared between the runs of the
    // transformation. A reading or matrix failure is not taken for an LL(1) grammar.
    const auto run = [&] {
        // The window the transformation began with, whatever window was activated meanwhile.
        ws_.ActiveGrammar = g;
        GetNewParser(0);
        ws_.State.run.Idle = false;
        if (MatrixFailed) throw RunFailed(TransformOutcome::MatrixFailure);
        if (!ParseErrorText.empty()) throw RunFailed(TransformOutcome::Unreadable);
    };
    const auto accept = [&](bool typical) {
        const EngineExports* e = Engine();
        if (!e) throw RunFailed(TransformOutcome::Failure);
        EngineClient(*e).FileGrammar(GrammarFirst, GrammarLast, PrintedTitle, ".tmp");
        if (!engineWrote(*e) || !loadPrintedGrammar(*g, QStringLiteral(".tmp")))
            throw RunFailed(TransformOutcome::Failure);
        if (typical) {
            g->iGrmNotation = 1;
            g->NotationLanguageSwitch();
        }
    };
    // The preparatory attempt of one switch (and the switches it brings along); true when the
    // grammar became LL(1).
    const auto attempt = [&](std::initializer_list<bool*> switches) {
        for (bool* s : switches) *s = true;
        run();
        if (!ws_.State.run.GrammarIsLL1) return false;
        accept(true);
        return true;
    };

    // Hidden, not closed: closing the stop window would ask for a stop.
    const auto closeStop = [&] {
        if (!stop) return;
        stop->hide();
        stop->deleteLater();
    };
    // The Stop button was pressed: the request is taken.
    const auto stopped = [&] {
        if (!ws_.State.run.StopRequested) return false;
        ws_.State.run.StopRequested = false;
        LastTransform = TransformOutcome::Stopped;
        return true;
    };

    // Abandoned: the switches come back, the text is not coloured again.
    const auto abandon = [&](TransformOutcome outcome) {
        LastTransform = outcome;
        removeHistory();
        g->editor->setVisible(true);
        failed = true;
        closeStop();
        saved.Restore();
        ShowExtraneousLists = true;
        if (ws_.ActiveGrammar) ws_.ActiveGrammar->ShowCaretLine();
        ws_.State.run.Idle = true;
        main_.WinOnTop(ws_.ActiveGrammar);
        transforming_ = false;
    };

    try {
        bool done = false;
        if (!ws_.State.switches.PreFact) done = attempt({&ws_.State.switches.PreFact});
        if (!done && !ws_.State.switches.PreLoops)
            done = attempt({&ws_.State.switches.PreLoops, &ws_.State.switches.PreLeftRecursion});
        if (!done && !ws_.State.switches.PreLeftRecursion) done = attempt({&ws_.State.switches.PreLeftRecursion});
        if (!done) {
            removeHistory();
            const EngineExports* e = Engine();
            if (!e) throw RunFailed(TransformOutcome::Failure);
            CycleWatch watch;
            while (!ws_.State.run.GrammarIsLL1) {
                Log(QStringLiteral("   - Searching ambiguous rules"));
                status(QStringLiteral("Searching ambiguous rules"));
                std::int32_t substitutions = 0, loops = 0;
                e->SubstOfAmbigCorner(&substitutions, &loops);
                letRun();
                ++cycles;
                if (substitutions > 0) total += substitutions;
                const QString made =
                    QStringLiteral("%1, %2 substitutions have been made").arg(cycles).arg(substitutions);
                Log(" ... cycle " + made);
                status("Cycle " + made);
                const std::string before = g->rtfText.Text();
                accept(true);
                // The engine's loop report ends the cycles only when it left the grammar as it
                // was: a cycle that changed it made progress, and the watch bounds its growth.
                const bool progressed = g->rtfText.Text() != before;
                if (!stop) {
                    stop = new frmStop(ws_, main_.DialogOwner());
                    stop->setModal(false);
                    stop->show();
                }
                stop->Label2->setText(plural(total, "substitution"));
                stop->Label1->setText(plural(cycles, "loop"));
                stop->repaint();
                if (substitutions == 0) {
                    failed = true;
                    break;
                }
                if (stopped()) break;
                if (const QString reason = watch.Check(cycles, g->rtfText.Text()); !reason.isEmpty()) {
                    Log(" ... " + reason);
                    failed = true;
                    break;
                }
                run();
                if (ws_.State.run.GrammarIsLL1) {
                    accept(false);
                    break;
                }
                if (loops == 1 && !progressed) {
                    failed = true;
                    break;
                }
                if (stopped()) break;
            }
            if (failed) {
                // The last printed grammar with each preparatory transformation on; none over a
                // grammar that has outgrown its bound, which the cycles' runs transformed so.
                const std::initializer_list<bool*> finals[] = {
                    {&ws_.State.switches.PreFact},
                    {&ws_.State.switches.PreLoops, &ws_.State.switches.PreLeftRecursion},
                    {&ws_.State.switches.PreLeftRecursion}};
                for (const auto& f : finals) {
                    if (!watch.Grown() && attempt(f)) {
                        failed = false;
                        break;
                    }
                }
                if (failed) LastTransform = TransformOutcome::NoTransformation;
            }
        }
    } catch (const RunFailed& f) {
        abandon(f.outcome);
        return;
    } catch (...) {
        LogUnexpected(&main_, QStringLiteral("the transformation to LL(1)"), std::current_exception());
        abandon(TransformOutcome::Failure);
        return;
    }
    removeHistory();
    ws_.State.run.Idle = false;
    closeStop();
    saved.Restore();
    ShowExtraneousLists = true;
    ParseGrammarForFonts();
    if (ws_.ActiveGrammar) ws_.ActiveGrammar->ShowCaretLine();
    ws_.State.run.Idle = true;
    main_.WinOnTop(ws_.ActiveGrammar);
    transforming_ = false;
}
