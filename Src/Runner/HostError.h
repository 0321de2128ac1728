#pragma once

#include "Core/Process/ReturnCodes.h"
#include "Platform/Base/Exception.h"

#include <functional>

namespace Quillax {

/// Ends the program with a message and an exit code.
class EHostError : public Exception {
public:
    EHostError(TReturnCode code, const QString& message) : Exception(message), Code(code) {}

    TReturnCode Code;
};

/// Runs a step, any failure of which has that code. The message starts with `subject`.
inline void FailingAs(TReturnCode code, const QString& subject, const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        throw EHostError(code, subject + ": " + MessageOf(error));
    }
}

} // namespace Quillax
