#pragma once

#include "Core/ActionBase/ExecuteBaseAction.h"

namespace Quillax {

/// What the actions that run an outside copy tool share. Each path that they add reaches it as exactly one argument.
class TCopyToolAction : public TJQExecuteAbstractAction {
protected:
    struct TSwitch {
        const char* Name;
        bool IsOn;
    };

    bool GetCommandLine(TCommandLine& commandLine) override;

    /// Those that are on, in their order.
    static void AddSwitches(TCommandLine& commandLine, std::initializer_list<TSwitch> switches);
    /// A source or destination, which must hold more than blanks and double quotes.
    QString ExpandPlace(const QString& caption, const QString& text) const;
    /// The lines that expand to something. An error names a line by `caption` and its index.
    QStringList ExpandLines(const QString& caption, const TStrings& lines) const;
    /// Its full path: the bare name would also be sought in the starting folder, among the files to be copied.
    static QString LocateTool(const QString& name);
};

} // namespace Quillax
