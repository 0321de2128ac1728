/*
 * Prints a run as it happens, from the messages of its channel. The start of a list or an action
 * records a place, with its depth, parent and heading, and later lines look up their owner's place
 * to be indented. When branches run side by side, headings are printed again so that a line can be
 * told from those of another branch. Ended actions are counted by outcome for the summary. `Flush`
 * has to be called before the counts are read, as messages may still be on their way.
 */
#include "Runner/RunPrinter.h"

#include "Platform/Base/KeepUntilExit.h"
#include "Platform/Text/Format.h"
#include "Runner/Terminal.h"

namespace Quillax {

namespace {

// From this many places on, the destructor hands the table over instead of freeing it entry by
// entry.
constexpr qsizetype ManyPlaces = 1000;
/// Of the status line's redraws for progress.
constexpr TMilliseconds ProgressInterval{250};

TStyle StyleOf(TStatusTag tag)
{
    // Indexed by the tag's number, so the order must follow that of `TStatusTag`, and a new tag
    // needs a style here.
    constexpr TStyle styles[] = {TStyle::Plain, TStyle::Success, TStyle::Warning, TStyle::Error, TStyle::Faint};
    return styles[int(tag)];
}

} // namespace

TRunPrinter::TRunPrinter(const TRef<IMessageChannel>& channel, bool quiet) : FQuiet(quiet)
{
    // The run report uses this to tell whether the log holds this run.
    FHandlers.On<TCoreBuildStartMessage>([this](const auto&) { FHasSeenStart = true; });
    FHandlers.On(this, &TRunPrinter::ListStarted);
    FHandlers.On(this, &TRunPrinter::ListLogged);
    FHandlers.On(this, &TRunPrinter::ActionStarted);
    FHandlers.On(this, &TRunPrinter::ActionLogged);
    FHandlers.On(this, &TRunPrinter::ActionEnded);
    FHandlers.On(this, &TRunPrinter::ActionProgressed);
    FHandlers.On(this, &TRunPrinter::GroupStarted);
    FHandlers.On(this, &TRunPrinter::GroupEnded);
    FHandlers.OnIdle(&TTerminal::Flush);
    // The handlers are complete before the target is set, and the channel comes last, so no
    // message can find a handler missing.
    FDispatcher->SetTarget(&FHandlers);
    FDispatcher->SetChannel(channel);
}

TRunPrinter::~TRunPrinter()
{
    // Taken away before the members are destroyed, so that the dispatcher is not left pointing at
    // handlers that are gone.
    FDispatcher->SetTarget(nullptr);
    FDispatcher->SetChannel(nullptr);
    // A place for each action of a long run, and the process ends soon after.
    if (FPlaces.size() >= ManyPlaces)
        KeepUntilExit(std::move(FPlaces));
}

void TRunPrinter::Flush()
{
    // The order matters: only when the messages are delivered are all the lines gathered, and only
    // then is the status line emptied.
    FDispatcher->WaitUntilDelivered();
    TTerminal::Flush();
    TTerminal::ShowProgress({});
}

// Failed, ignored and skipped are named only if there were any: one failure and nothing else adds
// ", 1 failed" after the succeeded count.
QString TRunPrinter::Counts() const
{
    QString text = Format("%d %s: %d succeeded", Total(), Total() == 1 ? "action" : "actions", FSucceeded);
    for (const auto& [count, outcome] : {std::pair{FFailed, "failed"}, {FIgnored, "ignored"}, {FSkipped, "skipped"}})
        if (count > 0)
            text += Format(", %d %s", count, outcome);
    return text;
}

void TRunPrinter::ListStarted(const TCoreActionListStartMessage& message)
{
    // In quiet mode the place is recorded without a heading, so `PrintHeading` prints nothing.
    const QString heading = FQuiet ? QString() : u'[' + message.ActionListName + u']';
    PrintHeading(
        message.TargetCurrentID,
        {.Depth = PlaceAt(message.ParentActionID).Depth + 1, .Parent = message.ParentActionID, .Heading = heading});
}

void TRunPrinter::ActionStarted(const TCoreActionStartMessage& message)
{
    // An action directly in a list has no parent action and is placed under the list.
    const QString& parentID = message.ParentActionID.isEmpty() ? message.TargetCurrentID : message.ParentActionID;
    // A hidden action gets a place too, with no heading, so that those below it can still be
    // traced up to the list.
    const QString heading = Shows(message.ActionHidden) ? message.ActionLogTitle : QString();
    PrintHeading(message.ActionID, {.Depth = PlaceAt(parentID).Depth + 1, .Parent = parentID, .Heading = heading});
    if (!Shows(message.ActionHidden))
        return;
    // This line keeps the title in view under long output, with the action's progress once it reports some.
    if (TTerminal::ShowsProgress()) {
        // Kept only for shown actions and where there is a status line. `ActionProgressed` passes
        // over any action not found here.
        FRunningTitles.insert(message.ActionID, message.ActionLogTitle);
        TTerminal::ShowProgress(Format("[%d done] %s", Total(), message.ActionLogTitle));
    }
}

void TRunPrinter::ActionProgressed(const TCoreActionProgressMessage& message)
{
    const auto title = FRunningTitles.constFind(message.ActionID);
    // The interval is shared by all actions: if one has just redrawn the line, a report of another
    // within 250 ms is dropped.
    if (title == FRunningTitles.cend() || TClock::Since(FLastProgress) < ProgressInterval)
        return;
    FLastProgress = TClock::Now();
    // Left out at zero, so the line reads "[3 done] Copying - Title" and not "0% Copying".
    const QString percent = message.Progress > 0 ? QString::number(message.Progress) + "% " : QString();
    TTerminal::ShowProgress(Format("[%d done] %s%s - %s", Total(), percent, message.MessageText, *title));
}

void TRunPrinter::ActionEnded(const TCoreActionEndMessage& message)
{
    using enum TJQActionStatus;
    // Removed whatever the outcome, so a late progress message cannot bring an ended action back
    // to the status line.
    FRunningTitles.remove(message.ActionID);
    if (message.ActionStatus == bsSkipped) {
        ++FSkipped;
        PrintLine(message.ActionID, "Skipped", TStatusTag::Debug, message.ActionHidden);
    } else if (message.ActionStatus == bsErrorIgnored) {
        ++FIgnored;
    } else {
        // Success needs both a true result and a status other than `bsError`. Either one alone
        // counts as failed.
        ++(message.ActionResult && message.ActionStatus != bsError ? FSucceeded : FFailed);
    }
}

void TRunPrinter::ListLogged(const TCoreTargetStatusMessage& message)
{
    PrintLine(message.TargetCurrentID, message.MessageText, message.Status, false);
}

void TRunPrinter::ActionLogged(const TCoreActionStatusMessage& message)
{
    PrintLine(message.ActionID, message.MessageText, message.Status, message.ActionHidden);
}

void TRunPrinter::GroupStarted(const TCoreActionStartMessageGroupMessage& message)
{
    // Printed before the group is counted as open, so that the name does not stand inside its own
    // group.
    PrintLine(message.ActionID, message.MessageGroupName, message.Status, message.ActionHidden);
    ++PlaceOf(message.ActionID).OpenGroups;
}

void TRunPrinter::GroupEnded(const TCoreActionEndMessageGroupMessage& message)
{
    int& open = PlaceOf(message.ActionID).OpenGroups;
    // Stays at zero if an end comes without its start.
    open = std::max(open - 1, 0);
}

void TRunPrinter::PrintLine(const QString& ownerID, const QString& text, TStatusTag tag, bool hidden)
{
    // Errors are printed even for hidden actions and in quiet mode.
    if (!Shows(hidden) && tag != TStatusTag::Error)
        return;
    // No headings were printed in quiet mode, so the line goes out without an indent.
    if (FQuiet) {
        TTerminal::Gather(text, StyleOf(tag));
        return;
    }
    ShowHeadingsOf(ownerID);
    TTerminal::Gather(text, StyleOf(tag), PlaceAt(ownerID).LineDepth());
}

void TRunPrinter::PrintHeading(const QString& id, const TPlace& place)
{
    // The parent's branch is brought back first, so that the new heading appears beneath it.
    // Without a heading of its own, the item waits for its first line.
    if (!place.Heading.isEmpty())
        ShowHeadingsOf(place.Parent);
    Place(id, place);
    if (place.Heading.isEmpty())
        return;
    TTerminal::Gather(place.Heading, TStyle::Title, place.Depth);
    // The heading has just been printed, so the item's next line does not repeat it.
    FLastOwner = id;
}

// In a run of one branch the line before stands over the owner of the next, or under it, and nothing is printed
// again: the lines of a lone branch go out as they come. Trees without a common top, such as an action list and one
// that it depends on, are left as they are.
void TRunPrinter::ShowHeadingsOf(const QString& id)
{
    if (id == FLastOwner)
        return;
    // Exchanged before the early returns below, so the owner is up to date even when no heading is
    // printed.
    const QString last = std::exchange(FLastOwner, id);
    // Empty if `id` stands over the last owner. Its heading is then already above, and nothing is
    // repeated.
    const std::optional<QSet<QString>> overLast = AboveUpTo(last, id);
    if (!overLast)
        return;
    // The way from `id` up to the first place shared with the last owner. With A over B and C, a
    // line of C after one of B finds A shared and repeats only C's heading. The pointers stay
    // valid because nothing is added to the table meanwhile.
    std::vector<const TPlace*> notOverLast;
    QSet<QString> seen;
    QString at = id;
    while (!overLast->contains(at)) {
        // The top, an unknown ID or a circle of parents means that no shared place was found.
        const TPlace* const place = at.isEmpty() || seen.contains(at) ? nullptr : Find(at);
        if (!place)
            return;
        seen.insert(at);
        notOverLast.push_back(place);
        at = place->Parent;
    }
    // The owner of the line before also stands over this one, as where an action list says that it stops while its
    // action still runs.
    if (at == last)
        return;
    // Gathered from the bottom up, so it is printed backwards, with the outermost heading first.
    for (auto place = notOverLast.rbegin(); place != notOverLast.rend(); ++place)
        if (!(*place)->Heading.isEmpty())
            TTerminal::Gather((*place)->Heading, TStyle::Title, (*place)->Depth);
}

// Collects `id` and what stands over it, or returns nothing if `end` is met on the way. An empty
// `id`, as before the first line, gives an empty set. An ID seen before ends the walk, so a circle
// of parents cannot hang it.
std::optional<QSet<QString>> TRunPrinter::AboveUpTo(const QString& id, const QString& end)
{
    QSet<QString> found;
    for (QString at = id; !at.isEmpty() && !found.contains(at);) {
        if (at == end)
            return std::nullopt;
        found.insert(at);
        const TPlace* const place = Find(at);
        at = place ? place->Parent : QString();
    }
    return found;
}

// A second start under the same ID replaces the whole place, with its count of open groups.
void TRunPrinter::Place(const QString& id, TPlace place)
{
    if (FLastID && *FLastID == id)
        *FLastPlace = place;
    else
        Remember(FPlaces.emplace(id, place));
}

// Adds an empty place for an unknown ID, as the caller is about to change it. The reference holds
// only until the next insertion.
TRunPrinter::TPlace& TRunPrinter::PlaceOf(const QString& id)
{
    TPlace* const place = Find(id);
    return place ? *place : *Remember(FPlaces.emplace(id, TPlace{}));
}

// Returns a copy, and a default place for an unknown ID, without adding one.
TRunPrinter::TPlace TRunPrinter::PlaceAt(const QString& id)
{
    const TPlace* const place = Find(id);
    return place ? *place : TPlace{};
}

TRunPrinter::TPlace* TRunPrinter::Find(const QString& id)
{
    // Lines mostly come in a row from one owner, and this spares them the lookup. A miss leaves
    // the remembered place as it was.
    if (FLastID && *FLastID == id)
        return FLastPlace;
    const auto place = FPlaces.find(id);
    return place != FPlaces.end() ? Remember(place) : nullptr;
}

// These point into the table, whose entries may move when it grows. Both insertions pass their
// result through here, so the pointers are renewed before anyone uses them. A new insertion must
// do the same.
TRunPrinter::TPlace* TRunPrinter::Remember(QHash<QString, TPlace>::iterator place)
{
    FLastID = &place.key();
    FLastPlace = &place.value();
    return FLastPlace;
}

} // namespace Quillax
