#pragma once

#include "Core/Messaging/Messages.h"
#include "Core/Messaging/Messaging.h"
#include "Platform/Threads/Clock.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace Quillax {

/// Prints the run on a channel as it happens, on a thread of its own, and counts its actions. Made once for a console
/// run, after which the process ends.
class TRunPrinter {
public:
    /// When `quiet` it prints only errors.
    TRunPrinter(const TRef<IMessageChannel>& channel, bool quiet);
    ~TRunPrinter();

    /// Waits until everything posted so far has been printed. Call it before the following two.
    void Flush();
    bool HasSeenStart() const { return FHasSeenStart; }
    /// "4 actions: 3 succeeded, 1 failed"
    QString Counts() const;

private:
    /// Where an action or an action list stands in the printed tree.
    struct TPlace {
        int Depth = -1;
        int OpenGroups = 0;
        /// The action or action list that it stands under; empty at the top.
        QString Parent;
        /// Its heading as printed at its start; empty when none was.
        QString Heading;

        int LineDepth() const { return Depth + 1 + OpenGroups; }
    };

    void ListStarted(const TCoreActionListStartMessage& message);
    void ListLogged(const TCoreTargetStatusMessage& message);
    void ActionStarted(const TCoreActionStartMessage& message);
    void ActionLogged(const TCoreActionStatusMessage& message);
    void ActionEnded(const TCoreActionEndMessage& message);
    void ActionProgressed(const TCoreActionProgressMessage& message);
    void GroupStarted(const TCoreActionStartMessageGroupMessage& message);
    void GroupEnded(const TCoreActionEndMessageGroupMessage& message);
    void PrintLine(const QString& ownerID, const QString& text, TStatusTag tag, bool hidden);
    /// Prints the heading of an action or an action list where it starts, under the headings of what it stands in.
    void PrintHeading(const QString& id, const TPlace& place);
    /// Before a line of `id`: where the line printed last belongs to a parallel branch, the headings of `id` that do
    /// not stand over that line are printed again, so that the line stands under its own.
    void ShowHeadingsOf(const QString& id);
    /// `id` and all that it stands under, or nothing where `end` is among them: going up from the line before, a lone
    /// branch meets the owner of the next line within a step or two, and need not climb the whole tree for it.
    std::optional<QSet<QString>> AboveUpTo(const QString& id, const QString& end);
    /// Sets the place of `id`.
    void Place(const QString& id, TPlace place);
    /// The place of `id`, made when it has none.
    TPlace& PlaceOf(const QString& id);
    /// The place of `id`, or the one above the top.
    TPlace PlaceAt(const QString& id);
    /// The place of `id`, the one found last first; null when it has none.
    TPlace* Find(const QString& id);
    TPlace* Remember(QHash<QString, TPlace>::iterator place);
    bool Shows(bool hidden) const { return !FQuiet && !hidden; }
    int Total() const { return FSucceeded + FFailed + FIgnored + FSkipped; }

    const bool FQuiet;
    QHash<QString, TPlace> FPlaces;
    /// An action's lines come one after another, each with its long identifier, so the place that was found last is
    /// looked at first. Any insertion may move the others, and so it replaces this one.
    const QString* FLastID = nullptr;
    TPlace* FLastPlace = nullptr;
    /// Of the line or heading printed last.
    QString FLastOwner;
    bool FHasSeenStart = false;
    int FSucceeded = 0;
    int FFailed = 0;
    int FIgnored = 0;
    int FSkipped = 0;

    /// The titles of the shown actions that are running, for their progress.
    QHash<QString, QString> FRunningTitles;
    TInstant FLastProgress;

    TMessageTarget FHandlers;
    const TRef<IMessageDispatcher> FDispatcher = TMessageDispatcherFactory::CreateDispatcher();
};

} // namespace Quillax
