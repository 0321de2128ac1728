#pragma once

#include "Platform/System/HostDialogs.h"

namespace Quillax {

/// The dialogs of a host with widgets, which says `SetHostDialogs(std::make_shared<TQtDialogs>())` once it has its
/// `QApplication`. Calls from other threads are shown when the host pumps `TMainThreadQueue`.
class TQtDialogs : public THostDialogs {
public:
    TMessageAnswer MessageBox(const TMessageRequest& request) override;
    std::optional<QString> InputBox(const TInputRequest& request) override;
    std::optional<TFileChoice> ChooseFile(const TFileRequest& request) override;
    std::optional<QString> ChooseFolder(const QString& title, const QString& startFolder) override;
};

/// "*.txt; *.log" as a list of patterns. "*.*", like no pattern at all, becomes "*", which also shows names without a
/// dot.
QStringList NamePatterns(const QString& patterns);

/// "Text (*.txt)|*.txt|All|*.*" as {"Text (*.txt)", "All (*)"}.
QStringList NameFilters(const QString& filter);

} // namespace Quillax
