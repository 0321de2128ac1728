#pragma once

#include "Core/Lumexa/ExpressionExpander.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Quillax {

/// The texts that a message may hold in place of an action's secrets, each with what stands for it: the secret itself,
/// its forms with control characters escaped, as a file name or a peer's text enters a message, or as a path shows
/// it, or dropped, as a program's output shows it; and the same of each line of a secret of several lines. A secret
/// too long to show whole is left to be sought as it stands, but its lines are among these. Longest first, so that a
/// secret within another is not masked first. An action masks every one of its messages, so the forms are worked out
/// once for each set of secrets, and not anew for each message.
class TSecretForms {
public:
    using TForms = std::vector<TExpandedText>;

    /// The forms of `secrets`: those of the last call where the secrets are the same. From any thread.
    std::shared_ptr<const TForms> Of(const std::vector<TExpandedText>& secrets);

private:
    std::mutex FMutex;
    std::vector<TExpandedText> FSecrets;
    std::shared_ptr<const TForms> FForms;
};

/// The text with each form masked where its characters stand in order with only escape sequences between them, as a
/// colour inside a line puts them, the sequences as they stand or escaped as a peer's text enters a message; the
/// sequences within a masked span go with it. For a text that holds an ESC, after the forms that stand in it whole
/// are masked.
QString MaskedAcrossEscapeSequences(const QString& text, const TSecretForms::TForms& forms);

} // namespace Quillax
