#pragma once

// What the actions that copy and move files share.

#include "Core/Interfaces/Forward.h"
#include "Platform/Files/Copy.h"

namespace Quillax {

enum class TTransfer { Copy, Move };

/// The text and percentage that an action shows while it copies or moves.
class TTransferProgress {
public:
    explicit TTransferProgress(TJQAction& action) : FAction(action) {}

    /// Sends a new text, with the percentage as it stands.
    void Announce(const QString& text);
    /// Sends the percentage when it has changed.
    void Advance(std::int64_t done, std::int64_t total);

private:
    TJQAction& FAction;
    QString FText;
    int FPercent = 0;
};

/// Whether the file that a transfer would replace is read-only. A move replaces a link, and not the file behind it.
bool IsReadOnlyTarget(TTransfer kind, const TPath& target);

/// Makes a read-only target writable for one transfer, and protects it again unless that has replaced it.
class TUnprotectedTarget {
public:
    /// Raises `EOSError`.
    TUnprotectedTarget(TTransfer kind, const TPath& target);
    TUnprotectedTarget(const TUnprotectedTarget&) = delete;
    ~TUnprotectedTarget();

    void Replaced() { FMode.reset(); }

private:
    TPath FTarget;
    std::optional<unsigned> FMode;
};

/// Gives the new file the normal attribute, but leaves the file behind a moved link alone. Raises `EOSError`.
void ClearTargetAttributes(TTransfer kind, const TPath& target);

} // namespace Quillax
