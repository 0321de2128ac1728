#pragma once

// What every test file includes.

#include "Platform/Base/Exception.h"
#include "Support/Folders.h"
#include "Support/ScratchFolder.h"
#include "Support/Shell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>

inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << testing::PrintToString(text.toStdString());
}

inline std::ostream& operator<<(std::ostream& stream, const QString& text)
{
    return stream << text.toStdString();
}

namespace Quillax::Test {

/// The message of the `TException` that a function raises, or "(nothing raised)".
template <class TException = Exception, class TFunction>
QString RaisedBy(TFunction function)
{
    try {
        function();
    } catch (const TException& error) {
        return MessageOf(error);
    }
    return "(nothing raised)";
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool MemoryIsMeasured =
    false; // The sanitizer's own shadow memory and quarantine would be counted too.
#else
inline constexpr bool MemoryIsMeasured = true;
#endif

MATCHER_P(HasText, part, "")
{
    return arg.contains(QString(part));
}

} // namespace Quillax::Test
