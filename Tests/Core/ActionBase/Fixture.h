/*
 * Gives a test the parts to run actions without an engine: a fixture that builds a tree under Root
 * and steps through it, a probe action whose work is a function, and a context that turns reports
 * into short lines. Step passes the context to the action, and the test reads what was reported
 * through Lines. Scripts are replaced by C++ functions, set beforehand by name.
 */
#pragma once

// The action bases on their own: a real project, and a context that writes down what reaches it.

#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/OutputMonitor.h"
#include "Core/Interfaces/ActionContext.h"
#include "Support/Test.h"

#include <QHash>

#include <condition_variable>

namespace Quillax::Test {

/// A line for each report: the tag's initial and the text ("E Failed"), "{ title" and "} E" for groups.
class TRecorder : public TObject, public IJQActionContext {
public:
    /// What a script does with its parameters; false is a script that fails.
    using TScript = std::function<bool(TScriptParams&)>;

    QStringList Lines() const;
    void AwaitLine(const QString& line) const;
    void SetScript(TJQAction& action, const QString& name, TScript script);

    // The brackets build a QString from ' ' + text first; without them the first + would join two
    // characters and no string. A Warning with "x" gives "W x", and tags with the same initial
    // look alike.
    void SendMessage(TJQAction&, const QString& text, TStatusTag tag) override { Add(EnumName(tag)[0] + (' ' + text)); }
    void SendStartMessageGroup(TJQAction&, const QString& title, TMessageGroupType, TStatusTag) override
    {
        Add("{ " + title);
    }
    void SendEndMessageGroup(TJQAction&, TStatusTag tag) override { Add("} " + EnumName(tag).left(1)); }
    void SendActionPausingMessage(TJQAction&) override { Add("pausing"); }
    void SendActionContinuingMessage(TJQAction&) override { Add("continuing"); }
    // Progress is kept apart from the lines, so a test can match its reports as a whole without
    // entries such as "Waiting 40".
    void SendProgress(TJQAction&, const QString& text, int percent) override
    {
        Progress.append(text + ' ' + QString::number(percent));
    }
    bool ExecuteScript(TJQAction& action, const QString& name, TVariant& result) override;

    void SendMetricInt(TJQAction&, const QString&, const QString&, int, bool) override {}
    void SendMetricString(TJQAction&, const QString&, const QString&, const QString&, bool) override {}
    void SendActionGroupEndMessage(TJQAction&, bool) override {}
    void SendSetLogTitleMessage(const QString&) override {}
    void SendSetActionLogTitleMessage(TJQAction&, const QString&) override {}
    void SendExportLogMessage() override {}
    // The context offers no project; the fixture links Project to the tree as Root's root object
    // instead.
    TRef<IJQProject> GetProject() const override { return {}; }
    TRef<IJQApplicationInstance> GetApplicationInstance() const override { return {}; }
    TRef<ITargetDependencyChain> GetDependencyChain() const override { return {}; }
    TRef<IStepper> GetStepper() const override { return {}; }
    TRef<ITargetsRunning> GetRunningList() const override { return {}; }
    TRef<ITarget> GetCurrentActionList() const override { return {}; }
    QString GetCurrentActionListID() const override { return {}; }
    bool GetEnableBreakPoints() const override { return false; }
    bool GetScriptDebuggerEnable() const override { return false; }
    bool GetIsAsync() const override { return false; }
    // Fixed at false: a test stops an action by calling StopSignalled on it, not through the
    // context.
    bool GetBuildStopped() const override { return false; }
    bool GetBuildStoppedResult() const override { return false; }
    bool GetExceptionOccurred() const override { return false; }
    int GetCallDepth() const override { return 0; }
    void SetCallDepth(int) override {}
    // Runs the method at once on the calling thread, so no event loop is needed.
    void Synchronize(const std::function<void()>& method) override { method(); }
    void LockObject(const QString&) override {}
    void UnLockObject(const QString&) override {}

    QStringList Progress;

private:
    void Add(const QString& line);

    // Guards FLines. This and FAdded are mutable because the const Lines and AwaitLine have to
    // lock and wait.
    mutable std::mutex FMutex;
    mutable std::condition_variable FAdded;
    QStringList FLines;
    // Not under the mutex: set the functions before the run starts.
    QHash<QString, TScript> FScripts;
};

/// Runs a function as its work.
class TProbeAction : public TJQAction {
    QUILLAX_CLASS(TProbeAction, TJQAction);

public:
    QString Target;
    QString Token;
    // A probe added without a function succeeds.
    std::function<bool(TProbeAction&)> Work = [](TProbeAction&) { return true; };

    QString GetFormattedDescription() const override { return "Probe " + Target; }

protected:
    bool Execute() override { return Work(*this); }
};

class TActionTest : public testing::Test {
protected:
    TActionTest();

    // An empty parent means Root: Add() puts a probe at the top level, and Add<T>(loop) puts a T
    // inside the loop.
    template <class T = TProbeAction>
    TRef<T> Add(const TRef<TJQAction>& parent = {})
    {
        const auto action = Create<T>();
        action->SetParent(parent ? parent : Root);
        return action;
    }
    TRef<TProbeAction> Add(std::function<bool(TProbeAction&)> work, const TRef<TJQAction>& parent = {});
    void Define(const QString& name, const QString& value = {}, TVariableType type = TVariableType::btVariant);
    static TJQActionOutputMonitor& Monitor(TJQAction& action, TMonitorBehaviour behaviour, const QString& text,
                                           TMonitorMatchMode mode = TMonitorMatchMode::mmString);

    /// One step, as the engine makes it.
    bool Step(TJQAction& action);
    /// From the first action until one fails or the list ends.
    bool RunAll();
    QStringList Lines() const { return Context->Lines(); }

    // Members are initialised in the order of declaration. Root and Context therefore exist before
    // Constants, whose initialiser registers the services, and Project stays empty until the
    // constructor's body.
    TRef<IJQProject> Project;
    TRef<TJQAction> Root = Create<TJQAction>();
    TRef<TRecorder> Context = Create<TRecorder>();
    /// The constants that were published to scripts.
    QHash<QString, TVariant>& Constants;
};

} // namespace Quillax::Test
