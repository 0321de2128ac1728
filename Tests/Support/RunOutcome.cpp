/*
 * Works out the results of a run from the messages that the recorder holds. The messages are read
 * afresh at each call, so these methods can also be used while a run is under way, as the waiting
 * methods do, and then tell what has arrived so far. Probe steps do not come from messages: they
 * are collected in the shared state.
 */
#include "Support/RunState.h"

#include "Core/Messaging/Messages.h"

namespace Quillax::Test {

namespace {

struct TLine {
    TStatusTag Tag;
    QString Text;
};

// Gives nothing for a message of another type, which is how `LinesOf` and `Transcript` tell log
// lines from the rest.
std::optional<TLine> LineOf(const IMessage& message)
{
    if (const auto* line = message.As<TCoreActionStatusMessage>())
        return TLine{line->Status, line->MessageText};
    if (const auto* line = message.As<TCoreTargetStatusMessage>())
        return TLine{line->Status, line->MessageText};
    return {};
}

QStringList LinesOf(const std::vector<TMessageRef>& messages, std::optional<TStatusTag> tag)
{
    QStringList lines;
    // Without a tag, `value_or` compares the line's tag with itself, so every line passes. With
    // `Error` given, a line tagged `Warning` is left out.
    for (const TMessageRef& message : messages)
        if (const auto line = LineOf(*message); line && line->Tag == tag.value_or(line->Tag))
            lines.append(line->Text);
    return lines;
}

} // namespace

// An exception that `Await` has caught counts as a failure, whatever result the runner gives.
bool TTestRun::Succeeded() const
{
    return Runner().GetRunResult() && Raised().isEmpty();
}

QString TTestRun::Raised() const
{
    return FState->Raised;
}

std::vector<TMessageRef> TTestRun::Messages() const
{
    return FState->Recorder->Messages();
}

QStringList TTestRun::Lines() const
{
    return LinesOf(Messages(), {});
}

QStringList TTestRun::Lines(TStatusTag tag) const
{
    return LinesOf(Messages(), tag);
}

QStringList TTestRun::Groups() const
{
    QStringList titles;
    for (const auto& group : Records<TCoreActionStartMessageGroupMessage>())
        titles.append(group.MessageGroupName);
    return titles;
}

// Notes at which place each action started and removes the places whose action ended as skipped.
// An action that starts again, as in a loop, overwrites its place, so a skip refers to its latest
// start.
QStringList TTestRun::Trace() const
{
    QStringList trace;
    QHash<QString, qsizetype> places;
    // Sorted from the highest place down, so that a removal does not shift those still to come.
    // With A B C D and places 1 and 3 skipped, removing 3 and then 1 leaves A C; the other way
    // round, 3 would already lie past the end.
    std::set<qsizetype, std::greater<>> skipped;
    for (const TMessageRef& message : Messages()) {
        if (const auto* start = message->As<TCoreActionStartMessage>()) {
            places[start->ActionID] = trace.size();
            trace.append(start->ActionDescription);
        } else if (const auto* end = message->As<TCoreActionEndMessage>()) {
            if (end->ActionStatus == TJQActionStatus::bsSkipped && places.contains(end->ActionID))
                skipped.insert(places[end->ActionID]);
        }
    }
    for (const qsizetype place : skipped)
        trace.removeAt(place);
    return trace;
}

// Moves new probe steps into the shared state and joins all that have gathered there, so a second
// call still returns the earlier ones.
QString TTestRun::Steps() const
{
    FState->Steps += TakeProbeSteps();
    return FState->Steps.join(u' ');
}

QString TTestRun::Transcript() const
{
    QString text;
    for (const TMessageRef& message : Messages()) {
        if (const auto line = LineOf(*message))
            text += "    " + EnumInfo<TStatusTag>().NameOf(int(line->Tag)) + ": " + line->Text + u'\n';
        else if (const auto* list = message->As<TCoreActionListStartMessage>())
            text += list->ActionListName + u'\n';
        else if (const auto* action = message->As<TCoreActionStartMessage>())
            text += "  " + action->ActionLogTitle + u'\n';
        else if (const auto* title = message->As<TCoreActionSetLogTitleMessage>())
            text += "  " + title->LogTitle + u'\n';
        else if (const auto* group = message->As<TCoreActionStartMessageGroupMessage>())
            text += "    [" + group->MessageGroupName + "]\n";
    }
    return Raised().isEmpty() ? text : text + "Raised: " + Raised() + u'\n';
}

} // namespace Quillax::Test
