#include "Core/Stepping/Engine.h"

#include "Core/Project/TargetCollection.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Text/Format.h"

namespace Quillax::Test {

using namespace std::chrono_literals;

namespace {

const QString Waiting = u"Waiting"_s;

} // namespace

TEngineTest::TEngineTest()
{
    Runner.GetTask()->SetEnableBreakPoints(true);
    Behaviours["fail"] = [](TJQAction& probe) { return probe.Fail("It failed"); };
    Behaviours["flaky"] = [this](TJQAction& probe) { return ++FFlakyRuns % 2 == 0 || probe.Fail("Not this time"); };
    Behaviours["wait"] = [](TJQAction& probe) {
        probe.LogInfo(Waiting);
        return probe.Wait(1h);
    };
    Behaviours["stubborn"] = [](TJQAction& probe) {
        probe.SetCanTerminate(true);
        probe.LogInfo(Waiting);
        return !probe.TerminateEvent().WaitFor();
    };
}

TEngineTest::~TEngineTest()
{
    Runner.Shutdown();
}

TRef<TTarget> TEngineTest::List(const QString& name, const QString& program)
{
    const auto lists = Project->GetActionLists();
    const auto list = lists->GetListByName(name) ? lists->GetListByName(name) : lists->AddNewActionList(name);
    std::erase_if(FActions, [&](const auto& entry) { return entry.second->IsUnder(*list->GetRootAction()); });
    list->Clear();
    QStringList tokens = QString(program).replace("{", " { ").replace("}", " } ").split(' ', Qt::SkipEmptyParts);
    Parse(tokens, list->GetRootAction());
    return list;
}

void TEngineTest::Parse(QStringList& tokens, const TRef<TJQAction>& parent)
{
    for (QString word; !tokens.isEmpty() && (word = tokens.takeFirst()) != "}";) {
        if (word == "{") {
            Parse(tokens, parent->ChildActions().back());
            continue;
        }
        QString marks;
        for (; u"?!*#"_s.contains(word.back()); word.chop(1))
            marks += word.back();

        const auto action = Supports<TJQAction>(NodeFor(word).Build(parent.get(), Supports<ISerializable>(Project)));
        action->SetParent(parent);
        action->SetIgnoreFailure(marks.contains('!'));
        action->Enabled = !marks.contains('#');
        if (marks.contains('?'))
            action->GetCondition()->SetScript("false");
        if (marks.contains('*'))
            action->CreateBreakPoint();
        FActions.emplace(word, action);
        FWordByID[action->GetObjectID()] = word;
    }
}

TNode TEngineTest::NodeFor(const QString& word)
{
    const bool hasNumber = word.back().isDigit();
    const int number = hasNumber ? word.back().digitValue() : 0;
    const QString kind = hasNumber ? word.chopped(1) : word;

    if (MatchText(kind, {"catch", "finally", "end", "raise", "group", "while"}))
        return Action("action." + kind);
    if (kind == "break" || kind == "exit")
        return Action(kind == "break" ? "action.loop.exit" : "action.actionlist.exit");
    if (kind == "try")
        return Action("action.try", {{"MaxRetryAttempts", number}});
    if (kind == "stopok" || kind == "stopbad")
        return Action("action.build.stop", {{"BuildResult", kind == "stopok"}});
    if (kind == "for")
        return Action("action.forloop", {{"FromValue", 1}, {"ToValue", number}});
    if (kind == "async")
        return Action("action.group.parallel", {{"LimitThreads", hasNumber}, {"MaxThreads", number}});
    if (word.startsWith("call:"))
        return Call(Project->GetActionLists()->GetListByName(word.mid(5))->GetTargetID());
    return Do(word,
              [this, word](TJQAction& probe) { return !Behaviours.contains(word) || Behaviours.at(word)(probe); });
}

TRef<TJQAction> TEngineTest::Find(const QString& word) const
{
    if (!FActions.contains(word))
        throw Exception("No action was written as " + word);
    return FActions.lower_bound(word)->second;
}

void TEngineTest::Define(const QString& name, const QString& value, TVariableType type)
{
    Project->GetVariables()->AddVariable(name, {}, type, {}, value);
}

void TEngineTest::Start()
{
    Host.Forget();
    FPausesAwaited = 0;
    Runner.Run();
}

void TEngineTest::AwaitPause()
{
    const auto resumptions = [this] { return Host.Records<TCoreActionEndBreakPointMessage>().size(); };
    Host.Await([&] { return resumptions() >= FPausesAwaited; });
    // The host's state may still be that of the pause before.
    Runner.ProjectTargetUpdated();
    Runner.Pump();
    Host.AwaitPause();
    FPausesAwaited = resumptions() + 1;
}

void TEngineTest::AwaitWaiting(int count)
{
    Host.Await([&] { return Host.Lines().count(Waiting) >= count; });
}

QString TEngineTest::Outline() const
{
    QStringList words;
    for (const TMessageRef& message : Host.Messages()) {
        const auto say = [&](const auto* record, const QString& word) {
            if (!record)
                return;
            if constexpr (requires { record->OriginalActionID; })
                words.append(Format("%s(%s)", word, FWordByID[record->OriginalActionID]));
            else if constexpr (requires { record->ActionListName; })
                words.append(Format("%s(%s)", word, record->ActionListName));
            else
                words.append(word);
        };
        say(message->As<TCoreBuildStartMessage>(), "run");
        say(message->As<TCoreBuildEndMessage>(), "ran");
        say(message->As<TCoreBuildPauseMessage>(), "pause");
        say(message->As<TCoreBuildContinueMessage>(), "continue");
        say(message->As<TCoreActionListStartMessage>(), "list");
        say(message->As<TCoreActionListEndMessage>(), "listed");
        say(message->As<TCoreActionStartMessage>(), "start");
        say(message->As<TCoreActionEndMessage>(), "end");
        say(message->As<TCoreActionChildrenDoneMessage>(), "done");
        say(message->As<TCoreActionBreakPointMessage>(), "at");
        say(message->As<TCoreActionEndBreakPointMessage>(), "from");
    }
    return words.join(' ');
}

} // namespace Quillax::Test
