#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/Project.h"
#include "Core/Messaging/Messages.h"
#include "Core/Project/Target.h"
#include "Core/Stepping/ProjectRunner.h"
#include "Core/Variables/Variable.h"
#include "Support/Run.h"

namespace Quillax::Test {

/// One project that is run again and again without a reset, and whose action lists are written as one line each:
///
///     try{a fail} catch{c} finally{f} end      try2{…} has two retries
///     for3{…} while{…} group{…} async{…}       async2{…} has a thread limit
///     raise  break  exit  stopok  stopbad  call:List
///
/// Any other word is a probe, which does what `Behaviours` says; "fail", "flaky" (fails every other time), "wait" (an
/// hour) and "stubborn" (until terminated) are there from the start. After a word, ? gives it a false condition,
/// ! ignores its failure, * sets a breakpoint and # disables it.
class TEngineTest : public testing::Test {
public:
    TEngineTest();
    ~TEngineTest() override;

    /// Gives the list, which is added when it is new, these actions in place of those it had.
    TRef<TTarget> List(const QString& name, const QString& program);
    TRef<TTarget> Default(const QString& program) { return List("Default", program); }
    /// The first action that was written as that word, without its marks.
    TRef<TJQAction> Find(const QString& word) const;
    template <class TAction>
    TAction& Find(const QString& word) const
    {
        return As<TAction>(*Find(word));
    }
    void Define(const QString& name, const QString& value, TVariableType type = TVariableType::btVariant);

    void Start();
    /// These two answer the run's result.
    bool Finish() { return Host.Finish().Runner().GetRunResult(); }
    bool Run() { return Start(), Finish(); }
    /// Until the run has paused once more.
    void AwaitPause();
    /// Until so many "wait" and "stubborn" probes have begun.
    void AwaitWaiting(int count = 1);

    /// The engine's own records: "run list(Default) start(a) end(a) listed(Default) ran".
    QString Outline() const;

    std::map<QString, TProbeBody> Behaviours;
    TTestRun Host = Prepare();
    TProjectRunner& Runner = Host.Runner();
    const TRef<IJQApplicationInstance> Application = Host.Application();
    const TRef<IJQProject> Project = Application->GetProject();

private:
    void Parse(QStringList& tokens, const TRef<TJQAction>& parent);
    TNode NodeFor(const QString& word);

    std::multimap<QString, TRef<TJQAction>> FActions;
    QHash<QString, QString> FWordByID;
    std::size_t FPausesAwaited = 0;
    std::atomic<int> FFlakyRuns = 0;
};

} // namespace Quillax::Test
