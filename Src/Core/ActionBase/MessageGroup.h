#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Core/Interfaces/Forward.h"

#include <optional>

namespace Quillax {

/// Keeps a message group of an action open for the length of a scope (see `TJQAction::MessageGroup`). It closes with
/// the highest tag that was logged in it, or as an error when an exception ends the scope.
class [[nodiscard]] TMessageGroup {
public:
    /// No group.
    TMessageGroup() = default;
    TMessageGroup(TJQAction& action, const QString& title, TMessageGroupType type, TStatusTag tag);
    TMessageGroup(const TMessageGroup&) = delete;
    TMessageGroup& operator=(const TMessageGroup&) = delete;
    ~TMessageGroup();

    /// The tag to close with, however the scope ends.
    void SetTag(TStatusTag tag) { FTag = tag; }
    /// Closes as information or as an error; returns `succeeded`.
    bool SetResult(bool succeeded)
    {
        SetTag(succeeded ? TStatusTag::Information : TStatusTag::Error);
        return succeeded;
    }
    /// Closes the group before the scope ends.
    void Close();

private:
    TJQAction* FAction = nullptr;
    int FOuterDepth = 0;
    int FExceptions = 0;
    std::optional<TStatusTag> FTag;
};

} // namespace Quillax
