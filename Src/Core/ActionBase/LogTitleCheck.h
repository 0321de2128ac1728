#pragma once

#include <QString>

#include <optional>

namespace Quillax {

/// How an expansion of an action's log title went.
struct TLogTitleCheck {
    /// The message of the error that it raised, if it raised one.
    std::optional<QString> Failure;
};

} // namespace Quillax
